#pragma once

namespace dtd {

/// Seconds within which two game times count as equal: game time is a sum of 1/60 s frames and delays and
/// durations arrive as floats, so 0.3 s is a hair over 18 frames.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace dtd
