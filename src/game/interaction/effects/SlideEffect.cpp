/*
 * Runs a delayed turn as two waits on one timer. slideEffect() stores the request and begins the
 * first; when it is over, update() starts the tween and the second, after which the component
 * goes. The tween's completion step sets a flag shared across the run.
 */
#include "game/interaction/effects/SlideEffect.h"

#include "runtime/run/Runtime.h"
#include "runtime/objects/StepTable.h"
#include "runtime/run/TweenRequest.h"

namespace dtd {
namespace {

constexpr double kTurnDelay = 0.5;

// The run's one flag for every turn.
struct SlideEffectsOfRun {
  bool done = true;
  void hashState(StateHash& h) const { h.boolean(done); }
};

}  // namespace

void SlideEffect::steps(StepCall& table) {
  // Step "rotateDone", the turn's completion: no turn is under way any more.
  table.step("rotateDone", [&] { isSlideEffectDone(runtime()) = true; });
}

bool& SlideEffect::isSlideEffectDone(Runtime& rt) { return rt.run().get<SlideEffectsOfRun>().done; }

void SlideEffect::slideEffect(float toAngle, float seconds, float degreesPerSecond, std::string_view onAxis) {
  angle = toAngle;
  time = seconds;
  speed = degreesPerSecond;
  axis = onAxis;
  isSlideEffectDone(runtime()) = false;
  turned_ = false;
  wait_.begin(runtime(), kTurnDelay);
}

void SlideEffect::update() {
  if (!wait_.over(runtime())) return;
  // The second wait is over; this test must precede turn(), or the turn would start again.
  if (turned_) {
    remove();
    return;
  }
  turn();
  turned_ = true;
  // Removal is timed from the stored seconds, not from the tween's completion.
  wait_.begin(runtime(), time);
}

void SlideEffect::turn() {
  TweenRequest r(runtime(), object(), TweenChannel::Rotate, object());
  if (axis == "x") r.x(angle);
  else if (axis == "y") r.y(angle);
  else if (axis == "z") r.z(angle);
  r.time(time).speed(speed).then("rotateDone");
}

}  // namespace dtd
