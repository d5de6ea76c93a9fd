/*
 * Sets up a drag with a single rule, gated on GameManager's p1: the bowl's drop in the box runs
 * step1 on scene2.
 */
#include "scenes/scene2/s2_Drag1.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene2";  // the object its rules' steps run on

// The snap point lies inside the box: x -5.71 between -9.5 and -4.13, y 1.5 between 0.32 and 2.56.
const std::array<DropRule, 1> kRules = {{
    {.item = {"bowl"}, .gate = &GameManager::p1, .heldOrder = 300, .itemArrow = {"Arrow1"}, .arrowAt = {-7.74f, 2.018f},
     .box = {-9.5f, -4.13f, 0.32f, 2.56f}, .snapAt = {-5.71f, 1.5f}, .log = "bowl debug", .step = "step1",
     .sound = "tasksound", .particles = "prtt"},
}};

}  // namespace

s2_Drag1::s2_Drag1() : DragItem(kRules, kController) {}

void s2_Drag1::names(SceneNames& table) { DragItem::names(table, kRules, kController); }

}  // namespace dtd
