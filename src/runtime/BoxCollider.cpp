/*
 * Tests a box against a point and against another box. The point is brought into the object's
 * local space, while two boxes are compared as upright world boxes made from position and scale,
 * without rotation.
 */
#include "runtime/BoxCollider.h"

#include <cmath>

#include "runtime/Object.h"

namespace dtd {

bool BoxCollider::contains(Vec2 world) const {
  const Vec2 p = object().worldToLocal(world);
  return std::abs(p.x - offset.x) <= size.x / 2 && std::abs(p.y - offset.y) <= size.y / 2;
}

namespace {

struct WorldBox {
  Vec2 center, half;
};

WorldBox worldBox(const BoxCollider& box) {
  const Vec3 p = box.object().worldPosition();
  const Vec3 s = box.object().worldScale();
  // A mirrored object has a negative scale; the absolute value keeps the half sizes positive.
  return {{p.x + box.offset.x * s.x, p.y + box.offset.y * s.y},
          {std::abs(box.size.x * s.x) / 2, std::abs(box.size.y * s.y) / 2}};
}

}  // namespace

bool BoxCollider::overlaps(const BoxCollider& other) const {
  const WorldBox a = worldBox(*this), b = worldBox(other);
  // Strict comparison: boxes of half width 1 whose centres are 2 apart only touch and do not
  // overlap.
  return std::abs(a.center.x - b.center.x) < a.half.x + b.half.x &&
         std::abs(a.center.y - b.center.y) < a.half.y + b.half.y;
}

}  // namespace dtd
