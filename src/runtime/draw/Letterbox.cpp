/*
 * Fits the logical screen into an output and maps points both ways through one rectangle, so on a
 * non-empty one toLogical and toOutput undo each other up to rounding.
 */
#include "runtime/draw/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/Screen.h"

namespace dtd {

float Letterbox::scale() const { return static_cast<float>(w) / kScreenWidth; }

Vec2 Letterbox::toLogical(Vec2 output) const {
  // An empty letterbox would divide by zero below, so its points map to the origin.
  if (w <= 0 || h <= 0) return {};
  return {(output.x - static_cast<float>(x)) * kScreenWidth / static_cast<float>(w),
          (output.y - static_cast<float>(y)) * kScreenHeight / static_cast<float>(h)};
}

Vec2 Letterbox::toOutput(Vec2 logical) const {
  return {static_cast<float>(x) + logical.x * static_cast<float>(w) / kScreenWidth,
          static_cast<float>(y) + logical.y * static_cast<float>(h) / kScreenHeight};
}

Letterbox letterboxFor(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  // The tighter side decides: 1600x720 gives min(1.25, 1) = 1, so w = 1280, h = 720 and x = 160.
  const double s = std::min(outputWidth / double{kScreenWidth}, outputHeight / double{kScreenHeight});
  // careful: the side that fits exactly keeps the whole output, so rounding never leaves a one-pixel bar there
  const int w = std::min(outputWidth, static_cast<int>(std::lround(kScreenWidth * s)));
  const int h = std::min(outputHeight, static_cast<int>(std::lround(kScreenHeight * s)));
  // Integer halving leaves an odd spare pixel to the right or bottom bar.
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

}  // namespace dtd
