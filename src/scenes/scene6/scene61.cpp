/*
 * Gives the topping scene bowl4, the tomato pieces and its own drag class, while steps, belt and
 * counters stay those of scene6.
 */
#include "scenes/scene6/scene61.h"

#include "scenes/scene6/s61_Drag1.h"

namespace dtd {
namespace {

constexpr ToppingNames kTomatoes{
    .thirdBowl = "bowl4", .thirdBowlLog = "bowl 4 Drag ", .thirdPieces = "tomato", .thirdRowY = 1.15f, .dropped = "tm"};

}  // namespace

scene61::scene61() : scene6(kTomatoes) {}

void scene61::attachDrag(std::string_view bowl) { attach<s61_Drag1>(bowl); }

void scene61::dragNames(SceneNames& table) const { s61_Drag1::names(table); }

}  // namespace dtd
