/*
 * Tests a point in the object's local space, where the box is aligned with the axes.
 */
#include "platform/BoxCollider.h"

#include <cmath>

#include "platform/Object.h"

namespace dtd {

bool BoxCollider::contains(Vec2 world) const {
  const Vec2 p = object().worldToLocal(world);
  return std::abs(p.x - offset.x) <= size.x / 2 && std::abs(p.y - offset.y) <= size.y / 2;
}

}  // namespace dtd
