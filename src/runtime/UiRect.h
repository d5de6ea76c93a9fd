#pragma once

#include "runtime/Component.h"
#include "runtime/Vec.h"

namespace dtd {

/// Where a user-interface object sits on the logical screen: its centre and size in pixels.
struct UiRect final : Component {
  Vec2 center{640, 360};
  Vec2 size{100, 100};

  static constexpr std::string_view kType = "UiRect";
  std::string_view typeName() const override { return kType; }
  bool contains(Vec2 screen) const {
    return screen.x >= center.x - size.x / 2 && screen.x <= center.x + size.x / 2 &&
           screen.y >= center.y - size.y / 2 && screen.y <= center.y + size.y / 2;
  }
};

}  // namespace dtd
