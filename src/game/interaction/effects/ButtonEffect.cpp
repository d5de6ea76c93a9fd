/*
 * Tilts the object 5° from its current angle, then swings it to −5° and back; the tilt comes first
 * because the tween starts from it.
 */
#include "game/interaction/effects/ButtonEffect.h"

#include "runtime/run/TweenRequest.h"
#include "runtime/objects/Object.h"

namespace dtd {

void ButtonEffect::start() {
  Vec3 e = object().localEuler();
  e.z += 5;
  object().setLocalEuler(e);
  TweenRequest(runtime(), object(), TweenChannel::Rotate, object())
      .z(-5)
      .speed(45)
      .ease(EaseKind::linear)
      .loop(LoopKind::pingPong);
}

}  // namespace dtd
