#pragma once

#include "runtime/base/Vec.h"

namespace dtd {

/// Where the fixed 16:9 logical screen lies inside an output of any size: the largest centred rectangle of its
/// aspect, in whole output pixels, with bars on the other sides.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;

  /// Output pixels per logical pixel.
  float scale() const;
  /// The logical screen point under an output point (outside 0..1280 x 0..720 when the point is in a bar).
  Vec2 toLogical(Vec2 output) const;
  /// The output point showing a logical screen point.
  Vec2 toOutput(Vec2 logical) const;
};

/// The letterbox of the logical screen in an output of this many pixels (an empty one for an empty output).
Letterbox letterboxFor(int outputWidth, int outputHeight);

}  // namespace dtd
