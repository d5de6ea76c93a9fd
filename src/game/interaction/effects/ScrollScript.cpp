/*
 * Moves the object each frame by speed times direction, scaled by the frame's duration.
 */
#include "game/interaction/effects/ScrollScript.h"

#include "runtime/objects/Object.h"
#include "runtime/base/PortableMath.h"
#include "runtime/run/Runtime.h"

namespace dtd {

void ScrollScript::update() {
  const float dt = static_cast<float>(runtime().frameDuration());
  const float dx = speed.x * direction.x * dt, dy = speed.y * direction.y * dt;
  // Turns the step from own axes to world axes: at 90° the default leftward drift becomes 3 units
  // per second downward.
  const portable::SinCos turn = portable::sinCosDegrees(object().worldEuler().z);
  const float cs = turn.cos, sn = turn.sin;
  Vec3 p = object().worldPosition();
  p.x += cs * dx - sn * dy;
  p.y += sn * dx + cs * dy;
  object().setWorldPosition(p);
}

}  // namespace dtd
