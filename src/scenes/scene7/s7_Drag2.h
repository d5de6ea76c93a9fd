#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The baking line's baked pizzas "p1ab" to "p6ab", each dragged from the oven onto the outgoing belt.
class s7_Drag2 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s7_Drag2";
  s7_Drag2();
  std::string_view typeName() const override { return kType; }
  /// The names it finds on the items numbered from first to last that the controller attaches it to.
  static void names(SceneNames& table, int first, int last);
};

}  // namespace dtd
