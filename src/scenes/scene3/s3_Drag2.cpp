/*
 * Drags a numbered dough to the serving spot, joins it to the plate waiting there and runs
 * plateMove1 on scene3.
 */
#include "scenes/scene3/s3_Drag2.h"

#include <array>

#include "scenes/scene3/ServingSpot.h"

namespace dtd {
namespace {

constexpr std::string_view kController = "scene3";  // the object its rules' steps run on

// The companion's name takes the dough's number, so d3 joins p3a and leaves with it when
// plateMove1 moves that plate.
const std::array<DropRule, 1> kRules = {{
    {.item = {"d", "", true}, .first = 1, .last = 6, .heldOrder = 300, .itemArrow = {"Arrow7"},
     .companion = {"p", "a", true}, .arrowOffset = {0, 0.5f}, .box = kServingBox, .snapAt = kServingSnap,
     .log = "Dough debug ", .logsNumber = true, .step = "plateMove1", .restoresOrder = false,
     .sound = "tasksound", .particles = "prtt1", .joinsCompanion = true},
}};

}  // namespace

s3_Drag2::s3_Drag2() : DragItem(kRules, kController) {}

void s3_Drag2::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
