/*
 * Describes the drag of a closed box onto the bike as a single numbered rule, which DragItem
 * carries out.
 */
#include "scenes/scene8/s8_Drag2.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene8";  // the object its rules' steps run on

// All four boxes share the one companion "bike". The dropped box is hidden, and cameraMove2, the
// step run next, lets stackBox drop "stack1" to "stack4" in its stead.
const std::array<DropRule, 1> kRules = {{
    {.item = {"bc", "", true}, .first = 1, .last = 4, .heldOrder = 300, .itemArrow = {"Arrow5"},
     .companion = {"bike"}, .arrowOffset = {-2.5f, 2.5f}, .box = {2.21f, 5.41f, -1.23f, 1.2f}, .snapAt = {3.83f, -0.27f},
     .log = "Box wala Pizza  debug ", .logsNumber = true, .step = "cameraMove2", .restoresOrder = false,
     .hidesItem = true, .joinsCompanion = true, .removesCollider = true},
}};

}  // namespace

s8_Drag2::s8_Drag2() : DragItem(kRules, kController) {}

void s8_Drag2::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
