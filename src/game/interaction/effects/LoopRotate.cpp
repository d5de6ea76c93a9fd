#include "game/interaction/effects/LoopRotate.h"

#include "runtime/run/TweenRequest.h"

namespace dtd {

void LoopRotate::start() {
  // The rotate correction turns −1080 into −720 from a start at 0: two turns, not three.
  TweenRequest(runtime(), object(), TweenChannel::Rotate, object())
      .z(-1080)
      .speed(45)
      .ease(EaseKind::linear)
      .loop(LoopKind::loop);
}

}  // namespace dtd
