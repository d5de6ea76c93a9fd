#pragma once

#include "game/interaction/drag/DragItem.h"

namespace dtd {

/// The plating scene's dough drag: a dough base onto the placed plate, which then carries it.
class s3_Drag2 final : public DragItem {
 public:
  static constexpr std::string_view kType = "s3_Drag2";
  s3_Drag2();
  std::string_view typeName() const override { return kType; }
  /// The names it finds on the items numbered from first to last that the controller attaches it to.
  static void names(SceneNames& table, int first, int last);
};

}  // namespace dtd
