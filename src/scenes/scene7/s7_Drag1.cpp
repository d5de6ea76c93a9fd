/*
 * Describes the drag of a raw pizza into the oven as a single numbered rule, which DragItem
 * carries out.
 */
#include "scenes/scene7/s7_Drag1.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene7";  // the object its rules' steps run on

// For pizza 3 the item is "p3" and its companion "p3a", which takes its place in the oven, so no
// snap point is given. The drop runs itemMove1, which brings in the next pizza.
const std::array<DropRule, 1> kRules = {{
    {.item = {"p", "", true}, .first = 1, .last = 6, .heldOrder = 300, .itemArrow = {"Arrow7"},
     .companion = {"p", "a", true}, .arrowOffset = {0, 0.5f}, .box = {-2.28f, 2.27f, -1.97f, 1.41f}, .snaps = false,
     .log = "plate mini debug ", .step = "itemMove1", .restoresOrder = false, .sound = "tasksound",
     .particles = "prtt", .burstsOnCompanion = true, .swapsForCompanion = true, .removesCollider = true},
}};

}  // namespace

s7_Drag1::s7_Drag1() : DragItem(kRules, kController) {}

void s7_Drag1::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
