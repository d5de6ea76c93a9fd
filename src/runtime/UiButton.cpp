/*
 * A press arms the button if interactable; release disarms it before any bindings run.
 */
#include "runtime/UiButton.h"

#include "runtime/Runtime.h"

namespace dtd {

void UiButton::pointerDown(const PointerEvent&) { armed_ = interactable; }

void UiButton::pointerUp(const PointerEvent& e) {
  const bool tap = armed_ && interactable && e.over;
  armed_ = false;
  if (tap) runtime().runBindings(onClick);
}

}  // namespace dtd
