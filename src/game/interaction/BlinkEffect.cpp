/*
 * Alternates two tints on a timer polled each frame: change() applies one state, notes the
 * opposite as next and begins a fresh wait, and start() sets the cycle going with the hidden
 * state.
 */
#include "game/interaction/BlinkEffect.h"

#include "runtime/Object.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/TimeEpsilon.h"

namespace dtd {

void BlinkEffect::start() { change(false); }

void BlinkEffect::update() {
  if (wait_.over(runtime())) change(showNext_);
}

void BlinkEffect::change(bool show) {
  object().need<Sprite>().tint = show ? kShown : kHidden;  // a failed lookup ends the routine here
  showNext_ = !show;
  wait_.begin(runtime(), runtime().random(0, 1));
}

}  // namespace dtd
