#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The mixing scene's drag: flour, sugar and the two eggs over the mixer, each behind its gate flag.
class s1_Drag1 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s1_Drag1";
  s1_Drag1();
  std::string_view typeName() const override { return kType; }
  /// The names it finds, for the controller that attaches it.
  static void names(SceneNames& table);
};

}  // namespace dtd
