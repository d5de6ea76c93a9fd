/*
 * Counts a wait by adding the current frame's duration on each call of over(), so it must be asked
 * once a frame: a second call counts the frame twice.
 */
#include "runtime/run/Wait.h"

#include "runtime/run/Runtime.h"
#include "runtime/objects/StateHash.h"
#include "runtime/base/TimeEpsilon.h"

namespace dtd {

void Wait::begin(const Runtime& rt, double seconds) {
  seconds_ = seconds;
  waited_ = 0;
  from_ = rt.frame();
  running_ = true;
}

bool Wait::over(const Runtime& rt) {
  if (!running_ || rt.frame() == from_) return false;
  waited_ += rt.frameDuration();
  // The epsilon lets a sum that rounding left just short of seconds_ end in this frame, not the
  // next.
  if (waited_ + kTimeEpsilon < seconds_) return false;
  running_ = false;
  return true;
}

void Wait::hashState(StateHash& h) const {
  h.f64(seconds_);
  h.f64(waited_);
  h.i64(from_);
  h.boolean(running_);
}

}  // namespace dtd
