#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The boxing scene's pizzas "p1" to "p4", each dragged from the belt into its open box.
class s8_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s8_Drag1";
  s8_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds on the items numbered from first to last that the controller attaches it to.
  static void names(SceneNames& table, int first, int last);
};

}  // namespace dtd
