#pragma once

#include <functional>

#include "runtime/base/Vec.h"

namespace dtd {

class InputRouter;

/// Where scripted pointer and back-key input goes, in logical screen points; an unset member goes straight to
/// the runtime's own queue (a window routes them through its event path instead).
struct InputFeed {
  std::function<void(Vec2 screen)> down, move;
  std::function<void()> up, back;

  /// Each sends to its member, or, when that is unset, to the router's own queue.
  void sendDown(InputRouter& router, Vec2 screen) const;
  void sendMove(InputRouter& router, Vec2 screen) const;
  void sendUp(InputRouter& router) const;
  void sendBack(InputRouter& router) const;
};

}  // namespace dtd
