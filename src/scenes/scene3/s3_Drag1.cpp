/*
 * Drags a numbered plate to the serving spot, swaps it there for its companion and runs doughDrag
 * on scene3.
 */
#include "scenes/scene3/s3_Drag1.h"

#include <array>

#include "scenes/scene3/ServingSpot.h"

namespace dtd {
namespace {

constexpr std::string_view kController = "scene3";  // the object its rules' steps run on

// The number ties the names together: p2 goes with Arrow2 and gives way to p2a, the object scene3
// later moves off.
const std::array<DropRule, 1> kRules = {{
    {.item = {"p", "", true}, .first = 1, .last = 6, .heldOrder = 300, .itemArrow = {"Arrow", "", true},
     .companion = {"p", "a", true}, .arrowOffset = {0, 0.5f}, .box = kServingBox, .snapAt = kServingSnap,
     .log = "plate mini debug ", .logsNumber = true, .step = "doughDrag", .restoresOrder = false,
     .sound = "tasksound", .particles = "prtt", .swapsForCompanion = true},
}};

}  // namespace

s3_Drag1::s3_Drag1() : DragItem(kRules, kController) {}

void s3_Drag1::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
