/*
 * Starts an endless scale tween; from 1 to 0.98 at 0.1 per second takes 0.2 s.
 */
#include "game/interaction/arrows/ArrowEffect.h"

#include "runtime/run/TweenRequest.h"

namespace dtd {

void ArrowEffect::start() {
  TweenRequest(runtime(), object(), TweenChannel::Scale, object())
      .x(0.98f)
      .speed(0.1f)
      .ease(EaseKind::linear)
      .loop(LoopKind::pingPong);
}

}  // namespace dtd
