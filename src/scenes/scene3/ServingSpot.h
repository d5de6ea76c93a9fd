#pragma once

#include "game/interaction/drag/DropRule.h"

namespace dtd {

/// Where plates and doughs are accepted in the plating scene, and where they settle.
inline constexpr TargetBox kServingBox{2.79f, 7.21f, -3.22f, -1.21f};
inline constexpr Vec2 kServingSnap{4.94f, -2.15f};

}  // namespace dtd
