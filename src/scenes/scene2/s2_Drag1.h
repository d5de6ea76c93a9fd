#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The dividing scene's drag: the bowl of dough over the dough machine, behind its gate flag.
class s2_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s2_Drag1";
  s2_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds, for the controller that attaches it.
  static void names(SceneNames& table);
};

}  // namespace dtd
