#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// Where a user-interface object sits on the logical screen: its centre and size in pixels.
struct UiRect final : Component {
  Vec2 center{640, 360};
  Vec2 size{100, 100};
  /// The box presses hit, about the same centre, for art smaller than a finger; an axis left zero takes the size.
  Vec2 hitSize{0, 0};

  static constexpr std::string_view kType = "UiRect";
  std::string_view typeName() const override { return kType; }
  /// The width and height of the box presses hit.
  Vec2 hitArea() const { return {hitSize.x > 0 ? hitSize.x : size.x, hitSize.y > 0 ? hitSize.y : size.y}; }
  /// Whether a press at this screen point hits the box presses hit (edges included).
  bool contains(Vec2 screen) const {
    const Vec2 hit = hitArea();
    return screen.x >= center.x - hit.x / 2 && screen.x <= center.x + hit.x / 2 &&
           screen.y >= center.y - hit.y / 2 && screen.y <= center.y + hit.y / 2;
  }
};

}  // namespace dtd
