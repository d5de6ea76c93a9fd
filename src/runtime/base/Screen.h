#pragma once

namespace dtd {

/// The logical screen every scene is laid out for: 16:9, y pointing down, origin top-left.
inline constexpr float kScreenWidth = 1280;
inline constexpr float kScreenHeight = 720;

}  // namespace dtd
