#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// An orthographic camera looking down -z at its object's position.
struct Camera final : Component {
  float orthographicSize = 5;  ///< half the visible height in world units
  Color background{0.2f, 0.2f, 0.25f, 1};

  static constexpr std::string_view kType = "Camera";
  std::string_view typeName() const override { return kType; }
  /// World point (z = 0) seen at a logical screen point.
  Vec3 screenToWorld(Vec2 screen) const;
  /// Logical screen point where a world point is seen.
  Vec2 worldToScreen(Vec3 world) const;
  /// World units per logical screen pixel.
  float unitsPerPixel() const;
};

}  // namespace dtd
