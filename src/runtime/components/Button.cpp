/*
 * A press arms the button; a release over it while still tappable runs the bindings.
 */
#include "runtime/components/Button.h"

#include "runtime/objects/RuntimeCore.h"

namespace dtd {

void Button::pointerDown(const PointerEvent&) { armed_ = tappable; }

void Button::pointerUp(const PointerEvent& e) {
  const bool tap = armed_ && tappable && e.over;
  // Cleared before the bindings run, so they find the press already spent.
  armed_ = false;
  if (tap) core().runBindings(onTap);
}

}  // namespace dtd
