/*
 * Describes the drag of a pizza into its open box as a single numbered rule, which DragItem
 * carries out.
 */
#include "scenes/scene8/s8_Drag1.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene8";  // the object its rules' steps run on

// Pizza 2 pairs with box "bo2" and snaps to one fixed point inside the target box. The drop runs
// BoxIndicator, which makes that same box tappable.
const std::array<DropRule, 1> kRules = {{
    {.item = {"p", "", true}, .first = 1, .last = 4, .heldOrder = 300, .itemArrow = {"Arrow7"},
     .companion = {"bo", "", true}, .arrowOffset = {0, 0.5f}, .box = {-5.83f, -1.15f, -3.25f, -0.64f},
     .snapAt = {-3.58f, -1.9702f}, .log = "Pizza  debug ", .logsNumber = true, .step = "BoxIndicator",
     .restoresOrder = false, .removesCollider = true},
}};

}  // namespace

s8_Drag1::s8_Drag1() : DragItem(kRules, kController) {}

void s8_Drag1::names(SceneNames& table, int first, int last) {
  DragItem::names(table, kRules, kController, first, last);
}

}  // namespace dtd
