#include "game/interaction/BlinkEffect.h"

#include "runtime/Object.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/TimeEpsilon.h"

namespace dtd {

void BlinkEffect::start() { change(false); }

void BlinkEffect::update() {
  if (!running_ || runtime().frame() == waitFrom_) return;  // a wait counts from the frame after it began
  waited_ += runtime().frameDuration();
  if (waited_ + kTimeEpsilon < time_) return;
  change(showNext_);
}

void BlinkEffect::change(bool show) {
  running_ = false;  // a failed lookup ends the routine here
  object().need<Sprite>().tint = show ? kShown : kHidden;
  running_ = true;
  showNext_ = !show;
  time_ = runtime().random(0, 1);
  waited_ = 0;
  waitFrom_ = runtime().frame();
}

}  // namespace dtd
