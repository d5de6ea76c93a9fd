#include "game/interaction/ReadyEffect.h"

#include "runtime/Object.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/TimeEpsilon.h"

namespace dtd {
namespace {

constexpr double kWait = 0.2;

}  // namespace

void ReadyEffect::start() {
  running_ = true;
  waitFrom_ = runtime().frame();
}

void ReadyEffect::update() {
  if (!running_ || runtime().frame() == waitFrom_) return;  // a wait counts from the frame after it began
  waited_ += runtime().frameDuration();
  if (waited_ + kTimeEpsilon < kWait) return;
  running_ = false;  // a failed lookup ends the routine here
  object().need<Sprite>().tint = showNext_ ? kShown : kHidden;
  running_ = true;
  showNext_ = !showNext_;
  waited_ = 0;
}

}  // namespace dtd
