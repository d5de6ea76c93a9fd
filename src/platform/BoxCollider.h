#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

namespace dtd {

/// A box in the object's local space that pointer events hit.
struct BoxCollider final : Component {
  Vec2 size{1, 1};
  Vec2 offset{};

  static constexpr std::string_view kType = "BoxCollider";
  std::string_view typeName() const override { return kType; }
  /// Whether a world point lies inside the box (edges included).
  bool contains(Vec2 world) const;
};

}  // namespace dtd
