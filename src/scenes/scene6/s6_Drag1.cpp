#include "scenes/scene6/s6_Drag1.h"

#include <array>

#include "scenes/scene6/BowlRules.h"

namespace dtd {
namespace {

constexpr std::string_view kController = "scene6";  // the object its rules' steps run on

constexpr std::array<DropRule, 3> kRules = {
    {bowl_rules::kBowl1, bowl_rules::kBowl2, bowl_rules::third("bowl3", "bowl 3 debug")}};

}  // namespace

s6_Drag1::s6_Drag1() : DragItem(kRules, kController) {}

void s6_Drag1::names(SceneNames& table) { DragItem::names(table, kRules, kController); }

}  // namespace dtd
