/*
 * Keeps the emitter's playing flag: play sets it, stop clears it, and update clears it once the
 * frame times since play add up to duration.
 */
#include "platform/ParticleSystem.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace dtd {

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  // Playing again while it still runs starts the full duration over.
  elapsed_ = 0;
  runtime().traceEvent("particles ", object().name(), " play");
}

void ParticleSystem::stop() {
  playing_ = false;
  runtime().traceEvent("particles ", object().name(), " stop");
}

void ParticleSystem::update() {
  if (!playing_ || loop) return;
  elapsed_ += static_cast<float>(runtime().frameDuration());
  if (elapsed_ >= duration) playing_ = false;  // runs out by itself, as an emitter does
}

}  // namespace dtd
