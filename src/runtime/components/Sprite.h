#pragma once

#include <string>

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A world sprite: which art, its tint, its place in the draw order and its drawn size in world units.
struct Sprite final : Component {
  std::string art;      ///< art id: the file name under assets/art without extension
  Color tint{};         ///< alpha 0 hides the sprite, 1 shows it
  int sortingOrder = 0; ///< higher draws in front
  Vec2 size{1, 1};      ///< drawn size in world units before the object's scale; adjustable at run time
  bool tiled = false;   ///< repeat the art over the size instead of stretching it
  Vec2 pivot{0.5f, 0.5f}; ///< where the object's position sits in the sprite: (0, 0.5) is the middle of its left edge
  Vec2 textureOffset{}; ///< how far tiled art is scrolled, in repeats of the art

  static constexpr std::string_view kType = "Sprite";
  std::string_view typeName() const override { return kType; }
};

}  // namespace dtd
