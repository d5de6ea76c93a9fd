/*
 * Describes four ingredients as a constant table of drag rules and leaves the dragging itself to
 * DragItem. scene1's steps attach this component to one item after another and raise the flag that
 * the item's rule names as its gate.
 */
#include "scenes/scene1/s1_Drag1.h"

#include <array>

namespace dtd {
namespace {

constexpr std::string_view kController = "scene1";  // the object its rules' steps run on

constexpr Vec2 kOverMixer{1.661f, -0.037f};
constexpr TargetBox kEggBox{-0.02f, 3.46f, -1.28f, 0.69f};

// The step strings must match names in scene1::steps: step1 and step6 tip the bags, step12 and
// step17 play the egg animations.
const std::array<DropRule, 4> kRules = {{
    {.item = {"flour"}, .gate = &GameManager::p1, .heldOrder = 520, .itemArrow = {"Arrow1"}, .arrowAt = kOverMixer,
     .box = {-0.65f, 2.94f, -0.25f, 1.76f}, .snapAt = {-0.0719f, 0.6922f}, .log = "flour debug", .step = "step1"},
    {.item = {"sugar1"}, .gate = &GameManager::p2, .heldOrder = 520, .itemArrow = {"Arrow2"}, .arrowAt = kOverMixer,
     .box = {-0.2f, 3.58f, -1.42f, 1.05f}, .snapAt = {0.6822f, 0.1959f}, .log = "Sugar debug", .step = "step6"},
    {.item = {"egg1"}, .gate = &GameManager::p3, .heldOrder = 520, .itemArrow = {"Arrow3"}, .arrowAt = kOverMixer,
     .box = kEggBox, .snapAt = {1.6295f, -0.5f}, .log = "ehh 1 debug", .step = "step12", .sound = "eggsound"},
    {.item = {"egg2"}, .gate = &GameManager::p4, .heldOrder = 500, .itemArrow = {"Arrow4"}, .arrowAt = kOverMixer,
     .box = kEggBox, .snapAt = {1.6295f, -0.5f}, .log = "egg 2 debug", .step = "step17", .sound = "eggsound"},
}};

}  // namespace

s1_Drag1::s1_Drag1() : DragItem(kRules, kController) {}

// Passes the constructor's table, so a new rule reaches both.
void s1_Drag1::names(SceneNames& table) { DragItem::names(table, kRules, kController); }

}  // namespace dtd
