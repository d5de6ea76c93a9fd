#pragma once

#include <string>

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A line of text centred on its object: in the world, or in its user-interface rectangle when the object has a UiRect.
struct Label final : Component {
  std::string text;
  float size = 0.4f;     ///< text height: world units in the world, logical pixels in the user-interface layer
  Color color{0.29f, 0.17f, 0.12f, 1};
  int sortingOrder = 0;  ///< place in the world's draw order; the user-interface layer keeps hierarchy order
  bool display = false;  ///< drawn in the display font of titles and buttons, not the body font

  static constexpr std::string_view kType = "Label";
  std::string_view typeName() const override { return kType; }
};

}  // namespace dtd
