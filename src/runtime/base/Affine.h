#pragma once

#include "runtime/base/PortableMath.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A row-major 2D affine map, (x, y) -> (a x + b y + tx, c x + d y + ty): an object's place in its parent.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translate by t after rotating by degrees (counter-clockwise) after scaling by s.
  static Affine trs(Vec3 t, float degrees, Vec3 s) {
    portable::SinCos turn{0, 1};  // unturned objects, the most common, need no trigonometry
    if (degrees != 0) turn = portable::sinCosDegrees(degrees);
    const float cs = turn.cos, sn = turn.sin;
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
  }
  /// This map after o.
  Affine operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  /// The point that maps to p; a map that collapses (zero scale) sends every point to its origin.
  Vec2 applyInverse(Vec2 p) const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0};
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - b * y) / det, (-c * x + a * y) / det};
  }
};

}  // namespace dtd
