/*
 * Arms on press and fires on release over the object, if tappable both times; disarming comes
 * before the bindings run.
 */
#include "runtime/Button.h"

#include "runtime/Runtime.h"

namespace dtd {

void Button::pointerDown(const PointerEvent&) { armed_ = tappable; }

void Button::pointerUp(const PointerEvent& e) {
  const bool tap = armed_ && tappable && e.over;
  armed_ = false;
  if (tap) runtime().runBindings(onTap);
}

}  // namespace dtd
