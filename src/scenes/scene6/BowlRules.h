#pragma once

#include "game/interaction/drag/DropRule.h"

namespace dtd::bowl_rules {

/// Bowls 1 and 2 go onto the first hopper; the third bowl onto the second.
inline constexpr Vec2 kOverFirstHopper{-7.49f, 1.6592f};
inline constexpr TargetBox kFirstHopper{-9.28f, -4.12f, -0.19f, 2.44f};
inline constexpr Vec2 kOnFirstHopper{-5.72f, 1.42f};
inline constexpr Vec2 kOverSecondHopper{2.939f, 1.7767f};
inline constexpr TargetBox kSecondHopper{0.01f, 4.77f, 0.2f, 2.08f};
inline constexpr Vec2 kOnSecondHopper{1.4864f, 1.4373f};

/// The rules of the first two bowls, the same in both topping scenes.
inline constexpr DropRule kBowl1{.item = {"bowl1"}, .gate = &GameManager::p1, .heldOrder = 520,
                                 .itemArrow = {"Arrow1"}, .arrowAt = kOverFirstHopper, .box = kFirstHopper,
                                 .snapAt = kOnFirstHopper, .log = "bowl 1 debug", .step = "step2"};
inline constexpr DropRule kBowl2{.item = {"bowl2"}, .gate = &GameManager::p2, .heldOrder = 520,
                                 .itemArrow = {"Arrow2"}, .arrowAt = kOverFirstHopper, .box = kFirstHopper,
                                 .snapAt = kOnFirstHopper, .log = "bowl 2 debug", .step = "step8"};

/// The third bowl's rule, for the bowl of that name.
constexpr DropRule third(std::string_view bowl, std::string_view log) {
  return {.item = {bowl}, .gate = &GameManager::p3, .heldOrder = 520, .itemArrow = {"Arrow3"},
          .arrowAt = kOverSecondHopper, .box = kSecondHopper, .snapAt = kOnSecondHopper, .log = log, .step = "step15"};
}

}  // namespace dtd::bowl_rules
