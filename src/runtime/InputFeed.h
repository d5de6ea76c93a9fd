#pragma once

#include <functional>

#include "runtime/Vec.h"

namespace dtd {

/// Where scripted pointer and back-key input goes, in logical screen points; an unset member goes straight to
/// the runtime's own queue (a window routes them through its event path instead).
struct InputFeed {
  std::function<void(Vec2 screen)> down, move;
  std::function<void()> up, back;
};

}  // namespace dtd
