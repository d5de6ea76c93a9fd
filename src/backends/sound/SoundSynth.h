#pragma once

#include <vector>

#include "backends/sound/SoundRecipe.h"

namespace dtd {

/// Makes a sound file's samples from oscillators and noise, so the game ships no recordings.
/// Pure sample generation: mono samples in [-1, 1] at the rate it is built for.
class SoundSynth {
 public:
  explicit SoundSynth(int sampleRate) : rate_(sampleRate) {}

  /// The samples of a sound: its parts mixed in order (one noise stream runs through them), then scaled to its peak.
  std::vector<float> make(const SoundRecipe& recipe) const;
  int sampleRate() const { return rate_; }

 private:
  int rate_;
};

}  // namespace dtd
