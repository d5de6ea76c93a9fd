#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The baking line's raw pizzas "p1" to "p6", each dragged from the incoming belt into the oven.
class s7_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s7_Drag1";
  s7_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds on the items numbered from first to last that the controller attaches it to.
  static void names(SceneNames& table, int first, int last);
};

}  // namespace dtd
