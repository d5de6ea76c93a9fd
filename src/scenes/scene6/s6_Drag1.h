#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The topping scene's drag: each bowl onto its hopper, behind its gate flag.
class s6_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s6_Drag1";
  s6_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds, for the controller that attaches it.
  static void names(SceneNames& table);
};

}  // namespace dtd
