#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The tomato variant's drag: as the topping scene's, with the tomato bowl third.
class s61_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s61_Drag1";
  s61_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds, for the controller that attaches it.
  static void names(SceneNames& table);
};

}  // namespace dtd
