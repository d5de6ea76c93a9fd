/*
 * Waits, turns its object with a tween, waits again and then removes itself. slideEffect() arms
 * the sequence and update() drives it by phase, while the tween's end reports back through
 * rotateDone().
 */
#include "game/interaction/SlideEffect.h"

#include <array>

#include "runtime/TimeEpsilon.h"
#include "runtime/TweenRequest.h"
#include "runtime/StepTable.h"

namespace dtd {
namespace {

constexpr double kTurnDelay = 0.5;

// The name must match the one turn() gives to then(), or the end of the tween would not reach
// rotateDone().
const std::array<StepEntry<SlideEffect>, 1> kSteps = {{{"rotateDone", &SlideEffect::rotateDone}}};

}  // namespace

bool SlideEffect::runStep(std::string_view name) { return runStepFrom<SlideEffect>(*this, kSteps, name); }

void SlideEffect::rotateDone() { isSlideEffectDone = true; }

void SlideEffect::slideEffect(float toAngle, float seconds, float degreesPerSecond, std::string_view onAxis) {
  angle = toAngle;
  time = seconds;
  speed = degreesPerSecond;
  axis = onAxis;
  isSlideEffectDone = false;
  phase_ = Phase::beforeTurn;
  waited_ = 0;
  waitFrom_ = runtime().frame();
}

void SlideEffect::update() {
  if (phase_ == Phase::idle || runtime().frame() == waitFrom_) return;  // a wait counts from the frame after it began
  waited_ += runtime().frameDuration();
  if (phase_ == Phase::beforeTurn) {
    if (waited_ + kTimeEpsilon < kTurnDelay) return;
    turn();
    phase_ = Phase::afterTurn;
    // The second wait counts from zero: with time at 1, the turn starts after about 0.5 s and
    // removal follows about 1 s later.
    waited_ = 0;
    return;
  }
  if (waited_ + kTimeEpsilon < time) return;
  // Removal follows this clock alone and does not look at isSlideEffectDone.
  phase_ = Phase::idle;
  remove();
}

void SlideEffect::turn() {
  TweenRequest r(runtime(), object(), TweenChannel::Rotate, object());
  if (axis == "x") r.x(angle);
  else if (axis == "y") r.y(angle);
  else if (axis == "z") r.z(angle);
  r.time(time).speed(speed).then("rotateDone");
}

}  // namespace dtd
