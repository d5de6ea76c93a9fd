/*
 * Adds 5° to the object's local z angle, then starts a single linear turn from there, without a
 * loop.
 */
#include "game/interaction/effects/Rotation.h"

#include "runtime/run/TweenRequest.h"
#include "runtime/objects/Object.h"

namespace dtd {

void Rotation::start() {
  Vec3 e = object().localEuler();
  e.z += 5;
  object().setLocalEuler(e);
  TweenRequest(runtime(), object(), TweenChannel::Rotate, object()).z(-15000).speed(20).ease(EaseKind::linear);
}

}  // namespace dtd
