/*
 * Describes the drag of a baked pizza out of the oven as a single numbered rule, which DragItem
 * carries out.
 */
#include "scenes/scene7/s7_Drag2.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene7";  // the object its rules' steps run on

// For pizza 3 the item is "p3ab", its arrow "Arrow3" and its companion "p3aa", the object
// plateMove1 then moves away. That step finds it through the scene's counter, which must still be
// 3.
const std::array<DropRule, 1> kRules = {{
    {.item = {"p", "ab", true}, .first = 1, .last = 6, .heldOrder = 300, .itemArrow = {"Arrow", "", true},
     .companion = {"p", "aa", true}, .arrowOffset = {0, 0.5f}, .box = {2.46f, 6.91f, -2.86f, -0.44f}, .snaps = false,
     .log = "Dough debug ", .logsNumber = true, .step = "plateMove1", .restoresOrder = false, .sound = "tasksound",
     .particles = "prtt1", .burstsOnCompanion = true, .swapsForCompanion = true, .removesCollider = true},
}};

}  // namespace

s7_Drag2::s7_Drag2() : DragItem(kRules, kController) {}

void s7_Drag2::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
