#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The boxing scene's closed boxes "bc1" to "bc4", each dragged from the belt's end onto the bike.
class s8_Drag2 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s8_Drag2";
  s8_Drag2();
  std::string_view typeName() const override { return kType; }
  /// The names it finds on the items numbered from first to last that the controller attaches it to.
  static void names(SceneNames& table, int first, int last);
};

}  // namespace dtd
