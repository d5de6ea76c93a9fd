/*
 * Hands each scripted input to its callback if one is set, otherwise to the router; a set callback
 * replaces the router call, so it must pass the input on itself.
 */
#include "runtime/input/InputFeed.h"

#include "runtime/input/InputRouter.h"

namespace dtd {

void InputFeed::sendDown(InputRouter& router, Vec2 screen) const {
  if (down) down(screen);
  else router.pointerDown(screen);
}

void InputFeed::sendMove(InputRouter& router, Vec2 screen) const {
  if (move) move(screen);
  else router.pointerMove(screen);
}

void InputFeed::sendUp(InputRouter& router) const {
  if (up) up();
  else router.pointerUp();
}

void InputFeed::sendBack(InputRouter& router) const {
  if (back) back();
  else router.pressBack();
}

}  // namespace dtd
