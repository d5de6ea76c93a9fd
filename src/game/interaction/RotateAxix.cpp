/*
 * Turns an object about its z axis as the pointer is dragged around it. Pressing stores the angle
 * between pointer and object, and dragging keeps that difference, so a press must come before a
 * drag.
 */
#include "game/interaction/RotateAxix.h"

#include <cmath>
#include <numbers>

#include "runtime/Camera.h"
#include "runtime/Object.h"
#include "runtime/Runtime.h"

namespace dtd {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

const Camera& RotateAxix::camera() const {
  const Camera* cam = runtime().mainCamera();
  if (!cam) throw MissingObject("main camera", Camera::kType);
  return *cam;
}

float RotateAxix::pointerAngle(Vec2 screen) const {
  const Vec2 centre = camera().worldToScreen(object().worldPosition());
  // careful: logical screen y points down; flipped, the angle turns counter-clockwise like the world's
  return std::atan2(centre.y - screen.y, screen.x - centre.x) * kDegreesPerRadian;
}

void RotateAxix::pointerDown(const PointerEvent& e) {
  runtime().log().game("123");
  const float r = object().worldEuler().z * std::numbers::pi_v<float> / 180.0f;
  // Taking atan2 of the sine and cosine wraps the object's angle into -180 to 180. With the
  // pointer at 30 and the object at 270, read as -90, the base is 120; dragging to 50 gives -70, a
  // turn of 20 degrees.
  baseAngle = pointerAngle(e.screen) - std::atan2(std::sin(r), std::cos(r)) * kDegreesPerRadian;
}

void RotateAxix::pointerDrag(const PointerEvent& e) {
  Vec3 euler = object().worldEuler();
  euler.z = pointerAngle(e.screen) - baseAngle;
  object().setWorldEuler(euler);
}

}  // namespace dtd
