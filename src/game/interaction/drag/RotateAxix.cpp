#include "game/interaction/drag/RotateAxix.h"

#include <cmath>

#include "runtime/components/Camera.h"
#include "runtime/objects/Object.h"
#include "runtime/base/PortableMath.h"
#include "runtime/run/Runtime.h"

namespace dtd {
namespace {

// An angle in degrees brought into [-180, 180], as the pointer's angle is; fmod is exact.
float wrapDegrees(float degrees) {
  const float r = std::fmod(degrees, 360.0f);
  return r > 180 ? r - 360 : (r < -180 ? r + 360 : r);
}

}  // namespace

float RotateAxix::pointerAngle(Vec2 screen) const {
  const Vec2 centre = runtime().needMainCamera().worldToScreen(object().worldPosition());
  // careful: logical screen y points down; flipped, the angle turns counter-clockwise like the world's
  return portable::atan2Degrees(centre.y - screen.y, screen.x - centre.x);
}

void RotateAxix::pointerDown(const PointerEvent& e) {
  runtime().log().game("123");
  baseAngle = pointerAngle(e.screen) - wrapDegrees(object().worldEuler().z);
}

void RotateAxix::pointerDrag(const PointerEvent& e) {
  Vec3 euler = object().worldEuler();
  euler.z = pointerAngle(e.screen) - baseAngle;
  object().setWorldEuler(euler);
}

}  // namespace dtd
