/*
 * Sets up the tomato scene's bowl drags with three drop rules, the third one for bowl4.
 */
#include "scenes/scene6/s61_Drag1.h"

#include <array>

#include "scenes/scene6/BowlRules.h"

namespace dtd {
namespace {

constexpr std::array<DropRule, 3> kRules = {
    {bowl_rules::kBowl1, bowl_rules::kBowl2, bowl_rules::third("bowl4", "bowl 4 debug")}};

}  // namespace

s61_Drag1::s61_Drag1() : DragItem(kRules, "scene61") {}

}  // namespace dtd
