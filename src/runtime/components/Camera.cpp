/*
 * Maps between y-down screen pixels and y-up world units about the camera's position; in x and y
 * the two mappings undo each other.
 */
#include "runtime/components/Camera.h"

#include "runtime/objects/Object.h"
#include "runtime/base/Screen.h"

namespace dtd {

// The visible height is twice orthographicSize, so 5 gives 10 / 720, about 0.0139 units a pixel.
float Camera::unitsPerPixel() const { return 2 * orthographicSize / kScreenHeight; }

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const Vec3 c = object().worldPosition();
  const float u = unitsPerPixel();
  return {c.x + (screen.x - kScreenWidth / 2) * u, c.y - (screen.y - kScreenHeight / 2) * u, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  const Vec3 c = object().worldPosition();
  const float u = unitsPerPixel();
  return {kScreenWidth / 2 + (world.x - c.x) / u, kScreenHeight / 2 - (world.y - c.y) / u};
}

}  // namespace dtd
