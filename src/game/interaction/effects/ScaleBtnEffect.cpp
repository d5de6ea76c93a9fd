/*
 * Starts a ping-pong scale tween on the object itself; the elastic easing gives the spring.
 */
#include "game/interaction/effects/ScaleBtnEffect.h"

#include "runtime/run/TweenRequest.h"

namespace dtd {

void ScaleBtnEffect::start() {
  TweenRequest(runtime(), object(), TweenChannel::Scale, object())
      .x(1.1f)
      .y(1.1f)
      .time(0.5f)
      .ease(EaseKind::easeOutElastic)
      .loop(LoopKind::pingPong);
}

}  // namespace dtd
