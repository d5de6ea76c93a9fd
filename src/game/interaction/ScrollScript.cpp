/*
 * Moves an object steadily along its own rotated axes, scaled by frame time so the pace does not
 * depend on frame rate.
 */
#include "game/interaction/ScrollScript.h"

#include <cmath>
#include <numbers>

#include "runtime/Object.h"
#include "runtime/Runtime.h"

namespace dtd {

void ScrollScript::update() {
  const float dt = static_cast<float>(runtime().frameDuration());
  const float dx = speed.x * direction.x * dt, dy = speed.y * direction.y * dt;
  const float r = object().worldEuler().z * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  Vec3 p = object().worldPosition();
  // Rotates the step by the object's z angle: at 90 degrees a step of (1, 0) becomes (0, 1).
  p.x += cs * dx - sn * dy;
  p.y += sn * dx + cs * dy;
  object().setWorldPosition(p);
}

}  // namespace dtd
