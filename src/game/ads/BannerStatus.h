#pragma once

namespace dtd {

/// The banner state the game last asked for.
enum class BannerStatus { Show = 0, Hide = 1 };

}  // namespace dtd
