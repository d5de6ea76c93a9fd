/*
 * Flips the sprite between hidden and shown: each change notes the opposite state for next time
 * and begins a new random wait, which update() polls.
 */
#include "game/interaction/effects/BlinkEffect.h"

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/Sprite.h"
#include "runtime/base/TimeEpsilon.h"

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
