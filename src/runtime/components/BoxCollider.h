#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A box in the object's local space that pointer events hit and that reports trigger contacts.
struct BoxCollider final : Component {
  Vec2 size{1, 1};
  Vec2 offset{};
  bool trigger = false;  ///< overlaps with other colliders call triggerEnter on both objects

  /// The box as it lies in the world: axis-aligned, its centre and half size.
  struct WorldBox {
    Vec2 center, half;
  };

  static constexpr std::string_view kType = "BoxCollider";
  std::string_view typeName() const override { return kType; }
  /// Whether a world point lies inside the box (edges included).
  bool contains(Vec2 world) const;
  /// Whether the two boxes overlap in the world, each taken axis-aligned (position, offset, size times world
  /// scale; rotation ignored). Boxes that only touch do not overlap.
  bool overlaps(const BoxCollider& other) const;
  /// The world box overlaps uses (position, offset, size times world scale).
  WorldBox worldBox() const;
  /// Whether two world boxes overlap; boxes that only touch do not.
  static bool overlap(const WorldBox& a, const WorldBox& b);
};

}  // namespace dtd
