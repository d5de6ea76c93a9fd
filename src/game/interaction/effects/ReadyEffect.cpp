#include "game/interaction/effects/ReadyEffect.h"

#include "runtime/objects/Object.h"
#include "runtime/components/Sprite.h"
#include "runtime/base/TimeEpsilon.h"

namespace dtd {
namespace {

constexpr double kWait = 0.2;

}  // namespace

void ReadyEffect::start() { wait_.begin(runtime(), kWait); }

void ReadyEffect::update() {
  if (!wait_.over(runtime())) return;
  object().need<Sprite>().tint = showNext_ ? kShown : kHidden;  // a failed lookup ends the routine here
  showNext_ = !showNext_;
  wait_.begin(runtime(), kWait);
}

}  // namespace dtd
