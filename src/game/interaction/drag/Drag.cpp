/*
 * Drags an item by the point where it was grabbed, running the derived class's reaction before the
 * public hook.
 */
#include "game/interaction/drag/Drag.h"

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"

namespace dtd {

void Drag::pointerDown(const PointerEvent& e) {
  const Vec3 p = object().worldPosition();
  const Vec3 w{e.world.x, e.world.y, screenPoint.z};
  // Grabbed at x 2.5 with the item at 3, the offset is 0.5, so a pointer at 4 puts it at 4.5.
  offset = {p.x - w.x, p.y - w.y, p.z - w.z};
  grabbed();
  ActionDownEvent.run();
}

void Drag::pointerDrag(const PointerEvent& e) {
  object().setWorldPosition({e.world.x + offset.x, e.world.y + offset.y, 0});
  followed();
  ActionMoveEvent.run();
}

void Drag::pointerUp(const PointerEvent&) {
  runtime().setCursorVisible(true);
  released();
  ActionUpEvent.run();
}

}  // namespace dtd
