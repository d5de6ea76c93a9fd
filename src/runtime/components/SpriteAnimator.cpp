/*
 * Advances a clock while playing and works out the frame from it on request, so no frame index is
 * stored. Neither play() nor stop() touches the clock, so playing resumes where it stood.
 */
#include "runtime/components/SpriteAnimator.h"

#include <cmath>

#include "runtime/objects/Object.h"
#include "runtime/objects/RuntimeCore.h"

namespace dtd {

void SpriteAnimator::play() {
  playing = true;
  core().traceEvent("anim ", object().name(), " play");
}

void SpriteAnimator::stop() {
  playing = false;
  core().traceEvent("anim ", object().name(), " stop");
}

const std::string* SpriteAnimator::currentFrame() const {
  if (clip < 0 || clip >= static_cast<int>(clips.size()) || clips[clip].frames.empty()) return nullptr;
  const AnimClip& c = clips[clip];
  const auto n = static_cast<long long>(c.frames.size());
  auto i = static_cast<long long>(std::floor(clock * c.rate));
  // At rate 12, a clock of 0.5 s gives 6: with 4 frames a looping clip wraps to index 2, another
  // holds its last, 3.
  i = c.loop ? i % n : (i < n ? i : n - 1);
  return &c.frames[static_cast<std::size_t>(i)];
}

void SpriteAnimator::update() {
  if (playing) clock += static_cast<float>(core().frameDuration());
}

void feed(StateHash& h, const AnimClip& c) {
  h.text(c.name);
  feed(h, c.frames);
  h.f32(c.rate);
  h.boolean(c.loop);
}

}  // namespace dtd
