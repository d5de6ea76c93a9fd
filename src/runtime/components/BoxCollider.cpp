/*
 * Tests a point in the object's local space, where size and offset apply unscaled, but tests box
 * against box in world space.
 */
#include "runtime/components/BoxCollider.h"

#include <cmath>

#include "runtime/objects/Object.h"

namespace dtd {

bool BoxCollider::contains(Vec2 world) const {
  const Vec2 p = object().worldToLocal(world);
  return std::abs(p.x - offset.x) <= size.x / 2 && std::abs(p.y - offset.y) <= size.y / 2;
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
  const Vec3 p = object().worldPosition();
  const Vec3 s = object().worldScale();
  // A mirroring negative scale must not give a negative half size: width 2 at scale -3 gives 3,
  // while the offset keeps the sign and changes side.
  return {{p.x + offset.x * s.x, p.y + offset.y * s.y}, {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2}};
}

bool BoxCollider::overlap(const WorldBox& a, const WorldBox& b) {
  return std::abs(a.center.x - b.center.x) < a.half.x + b.half.x &&
         std::abs(a.center.y - b.center.y) < a.half.y + b.half.y;
}

bool BoxCollider::overlaps(const BoxCollider& other) const { return overlap(worldBox(), other.worldBox()); }

}  // namespace dtd
