/*
 * Renders a sound recipe into mono float samples. make() sizes one Track buffer from the recipe's
 * seconds, lets Mixer add the parts to it in list order, and scales the result once at the end.
 * Voices add to what the buffer already holds, so they may overlap, and whatever runs past its end
 * is dropped. The noise state lives in the Track and starts from a fixed seed, so a recipe gives
 * the same samples on each call, while moving a noisy part changes the noise of those after it.
 */
#include "backends/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <variant>

namespace dtd {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Only the fraction of the phase counts, so callers let it grow without wrapping it. The triangle
// starts at its crest: f = 0 gives 1, f = 0.5 gives -1.
float oscillator(Wave w, float phase) {  // phase in cycles
  const float f = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * f);
    case Wave::Triangle: return 4 * std::abs(f - 0.5f) - 1;
    case Wave::SoftSquare: return std::tanh(3 * std::sin(kTau * f)) * 0.8f;
    case Wave::Saw: return 2 * f - 1;
  }
  return 0;
}

// Twelve steps double the frequency from 440 Hz at 69, so 81 gives 880 Hz.
float noteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A buffer that notes and noises are mixed into.
class Track {
 public:
  Track(int rate, float seconds) : rate_(rate), s_(static_cast<std::size_t>(seconds * static_cast<float>(rate))) {}

  // A note with a short attack and an exponential fall, ending in a short release so it never clicks.
  void note(float at, float length, float hz, Wave w, float volume, float decay = 4, float glideTo = 0) {
    const std::size_t first = index(at), n = count(length);
    // The release takes at most a third of the note: 0.06 s long gives 0.02 s, 0.12 s gives the
    // full 0.03 s.
    const float attack = 0.006f, release = std::min(0.03f, length / 3);
    float phase = 0;
    for (std::size_t i = 0; i < n && first + i < s_.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float f = glideTo > 0 ? hz + (glideTo - hz) * (t / length) : hz;
      // The phase is summed sample by sample, so a glide bends the pitch without a jump in the
      // wave. From 400 to 200 Hz, the halfway frequency is 300.
      phase += f / static_cast<float>(rate_);
      float env = std::exp(-decay * t);
      if (t < attack) env *= t / attack;
      if (t > length - release) env *= std::max(0.0f, (length - t) / release);
      s_[first + i] += volume * env * oscillator(w, phase);
    }
  }

  // A burst of noise; `bright` in (0, 1] keeps more of the high end (a crack), a low value gives a thud.
  void noise(float at, float length, float volume, float decay, float bright) {
    const std::size_t first = index(at), n = count(length);
    float low = 0;
    for (std::size_t i = 0; i < n && first + i < s_.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float white = nextNoise();
      // A one-pole low-pass: at bright 1 the output is the white noise itself, at 0.1 it moves a
      // tenth of the way towards it per sample.
      low += (white - low) * bright;
      const float fade = std::min(1.0f, (length - t) / 0.004f);
      s_[first + i] += volume * std::exp(-decay * t) * low * fade;
    }
  }

  // A steady hum whose loudness wobbles, as a motor does.
  void whirr(float at, float length, float hz, float wobbleHz, float volume) {
    const std::size_t first = index(at), n = count(length);
    float phase = 0;
    for (std::size_t i = 0; i < n && first + i < s_.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      phase += (hz + 6 * std::sin(kTau * 0.7f * t)) / static_cast<float>(rate_);
      const float edge = std::min({1.0f, t / 0.15f, (length - t) / 0.2f});
      const float wobble = 0.75f + 0.25f * std::sin(kTau * wobbleHz * t);
      // The second saw runs just off the octave, so the two drift against each other. It needs the
      // unwrapped phase: wrapping at 1 would make it jump.
      const float tone = 0.6f * oscillator(Wave::Saw, phase) + 0.4f * oscillator(Wave::Saw, phase * 2.01f);
      s_[first + i] += volume * std::max(0.0f, edge) * wobble * tone + 0.15f * volume * edge * nextNoise();
    }
  }

  // Scales the whole buffer so its loudest sample is at peak.
  std::vector<float> normalised(float peak) {
    float m = 0;
    for (const float v : s_) m = std::max(m, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero. Otherwise quiet sounds are
    // raised as well as loud ones lowered: a loudest sample of 0.4 with peak 0.8 doubles
    // everything.
    if (m > 0)
      for (float& v : s_) v *= peak / m;
    // Moves the samples out, so this has to be the last call on a Track.
    return std::move(s_);
  }

 private:
  std::size_t index(float at) const { return static_cast<std::size_t>(at * static_cast<float>(rate_)); }
  std::size_t count(float length) const { return static_cast<std::size_t>(length * static_cast<float>(rate_)); }
  float nextNoise() {
    // The unsigned product wraps by design; the upper 32 bits are used because the low bits of
    // such a generator repeat soonest.
    seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::int32_t>(seed_ >> 32)) / 2147483648.0f;
  }

  int rate_;
  std::vector<float> s_;
  std::uint64_t seed_ = 0x5eed;
};

// std::visit picks the overload by part type; a new SoundPart alternative needs one here or the
// code does not compile.
struct Mixer {
  Track& t;
  void operator()(const NotePart& p) const {
    t.note(p.at, p.length, p.hz > 0 ? p.hz : noteHz(p.midi), p.wave, p.volume, p.decay, p.glideTo);
  }
  void operator()(const NoisePart& p) const { t.noise(p.at, p.length, p.volume, p.decay, p.bright); }
  void operator()(const WhirrPart& p) const { t.whirr(p.at, p.length, p.hz, p.wobbleHz, p.volume); }
  void operator()(const JinglePart& p) const {
    float at = p.at;
    for (std::size_t k = 0; k < p.notes.size(); ++k) {
      const bool last = k + 1 == p.notes.size();
      // With the default step of 0.075 s a note rings 0.1875 s, across the next two starts. The
      // last of five starts at 0.3 s and ends at 0.75 s.
      const float length = last ? JinglePart::kHeld : p.step * JinglePart::kRing;
      t.note(at, length, noteHz(p.notes[k]), p.wave, 0.5f, last ? 3 : 9);
      t.note(at, length, noteHz(p.notes[k] + 12), Wave::Sine, 0.15f, last ? 4 : 12);
      at += p.step;
    }
  }
};

}  // namespace

std::vector<float> SoundSynth::make(const SoundRecipe& recipe) const {
  Track t(rate_, recipe.seconds());
  for (const SoundPart& p : recipe.parts) std::visit(Mixer{t}, p);
  return t.normalised(recipe.peak);
}

}  // namespace dtd
