/*
 * Fetches the switches from the run's own storage and stores each change before passing it to the
 * audio sink.
 */
#include "game/menu/SoundSwitches.h"

#include "runtime/run/Runtime.h"

namespace dtd {

SoundSwitches& SoundSwitches::of(Runtime& rt) { return rt.run().get<SoundSwitches>(); }

void SoundSwitches::set(Runtime& rt, SoundKind kind, bool on) {
  (kind == SoundKind::Music ? music : sounds) = on;
  rt.audio().setSwitch(kind, on);
}

}  // namespace dtd
