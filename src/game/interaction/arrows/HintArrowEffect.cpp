/*
 * Starts an endless bob between two points fixed at start: a down arrow at (1, 2) swings to (1,
 * 1.8) and back.
 */
#include "game/interaction/arrows/HintArrowEffect.h"

#include "runtime/run/TweenRequest.h"
#include "runtime/objects/Object.h"

namespace dtd {

void HintArrowEffect::start() {
  const Vec3 p = object().worldPosition();
  TweenRequest(runtime(), object(), TweenChannel::Move, object())
      .position({p.x + shift_.x, p.y + shift_.y, 0})
      .time(0.5f)
      .ease(EaseKind::easeOutSine)
      .loop(LoopKind::pingPong);
}

}  // namespace dtd
