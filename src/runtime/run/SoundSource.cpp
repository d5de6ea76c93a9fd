/*
 * Hands a source to the runtime's audio and keeps a playing flag that only a looping source
 * raises; a one-shot leaves it false.
 */
#include "runtime/run/SoundSource.h"

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"

namespace dtd {

void SoundSource::awake() {
  if (playOnAwake) play();
}

void SoundSource::play() {
  playing_ = loop;
  runtime().traceEvent("sound ", object().name(), "");
  runtime().audio().play(*this);
}

void SoundSource::stop() {
  playing_ = false;
  runtime().audio().stop(*this);
}

}  // namespace dtd
