#pragma once

#include <string_view>
#include <vector>

namespace dtd {

/// The game's sounds, made from oscillators and noise at start-up instead of shipped as recordings.
/// Pure sample generation: mono samples in [-1, 1] at the rate it is built for.
class SoundSynth {
 public:
  explicit SoundSynth(int sampleRate) : rate_(sampleRate) {}

  /// Every sound id it can make.
  static const std::vector<std::string_view>& ids();
  /// Whether the sound is made to loop seamlessly (the background music).
  static bool loops(std::string_view id);
  /// The samples of a sound; empty for an id it does not know.
  std::vector<float> make(std::string_view id) const;
  int sampleRate() const { return rate_; }

 private:
  int rate_;
};

}  // namespace dtd
