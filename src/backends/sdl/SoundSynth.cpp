/*
 * Builds sample buffers from arithmetic alone. make() picks a branch by id; for a known id a Track
 * of fixed length is created, notes, noise bursts or a motor hum are added into its one buffer,
 * and normalised() scales the mix and moves it out. Because of that move, normalised() has to be
 * the last call on a Track. The volumes of the parts count only relative to one another, as the
 * final peak sets the loudness. Each Track starts its noise from the same fixed seed, so an id
 * gives the same samples again at the same rate.
 */
#include "backends/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dtd {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, SoftSquare, Saw };

// Only the fraction of phase counts, so callers may let it grow past 1. Triangle falls from 1 at f
// = 0 to -1 at 0.5 and climbs back; SoftSquare flattens a sine with tanh and tops out near 0.8.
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

// Twelve semitones double the pitch, counted from midi 69 at 440 Hz: 81 gives 880 Hz and 57 gives
// 220 Hz.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A buffer that notes and noises are mixed into.
class Track {
 public:
  Track(int rate, float seconds) : rate_(rate), s_(static_cast<std::size_t>(seconds * static_cast<float>(rate))) {}

  // A note with a short attack and an exponential fall, ending in a short release so it never clicks.
  void note(float at, float length, float hz, Wave w, float volume, float decay = 4, float glideTo = 0) {
    const std::size_t first = index(at), n = count(length);
    const float attack = 0.006f, release = std::min(0.03f, length / 3);
    float phase = 0;
    for (std::size_t i = 0; i < n && first + i < s_.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float f = glideTo > 0 ? hz + (glideTo - hz) * (t / length) : hz;
      // Phase is summed sample by sample so that a glide stays true. Using f * t instead would
      // sweep twice as far: 180 Hz gliding to 90 would reach 0 Hz at the end.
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
      // A one-pole low-pass: each step closes the share `bright` of the gap to the new value, so 1
      // passes the white noise unchanged and 0.1 follows it slowly.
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
      // The second saw lies just off the octave, so the two drift against each other. phase stays
      // unwrapped for its sake: wrapping it at 1 would make phase * 2.01 jump by 0.01 of a cycle.
      const float tone = 0.6f * oscillator(Wave::Saw, phase) + 0.4f * oscillator(Wave::Saw, phase * 2.01f);
      s_[first + i] += volume * std::max(0.0f, edge) * wobble * tone + 0.15f * volume * edge * nextNoise();
    }
  }

  // Scales the whole buffer so its loudest sample is at peak.
  std::vector<float> normalised(float peak) {
    float m = 0;
    for (const float v : s_) m = std::max(m, std::abs(v));
    // A silent buffer stays as it is; dividing by its zero maximum would fill it with NaN.
    if (m > 0)
      for (float& v : s_) v *= peak / m;
    return std::move(s_);
  }

 private:
  std::size_t index(float at) const { return static_cast<std::size_t>(at * static_cast<float>(rate_)); }
  std::size_t count(float length) const { return static_cast<std::size_t>(length * static_cast<float>(rate_)); }
  float nextNoise() {
    // A linear congruential step that wraps modulo 2^64. The upper 32 bits are used below because
    // the low bits of such a generator repeat quickly.
    seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(static_cast<std::int32_t>(seed_ >> 32)) / 2147483648.0f;
  }

  int rate_;
  std::vector<float> s_;
  std::uint64_t seed_ = 0x5eed;
};

// A quick run of notes, each ringing on, and a last one held.
std::vector<float> jingle(int rate, std::initializer_list<int> notes, float step, Wave w) {
  const float held = 0.45f;
  // Five notes with a step of 0.075 s give 0.875 s; the last one starts at 0.3 and ends at 0.75,
  // so it is not cut.
  Track t(rate, step * static_cast<float>(notes.size()) + held + 0.05f);
  float at = 0;
  std::size_t k = 0;
  for (const int n : notes) {
    const bool last = ++k == notes.size();
    t.note(at, last ? held : step * 2.5f, noteHz(n), w, 0.5f, last ? 3 : 9);
    t.note(at, last ? held : step * 2.5f, noteHz(n + 12), Wave::Sine, 0.15f, last ? 4 : 12);
    at += step;
  }
  return t.normalised(0.8f);
}

// Four bars over C, A minor, F and G: a soft pad and a plucked tune, every note over before the loop point.
std::vector<float> backgroundTune(int rate) {
  const float beat = 0.5f, bar = 4 * beat;
  Track t(rate, 4 * bar);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[16] = {72, 76, 79, 76, 72, 76, 81, 79, 77, 76, 72, 69, 71, 74, 79, 74};
  for (int b = 0; b < 4; ++b) {
    const float at = static_cast<float>(b) * bar;
    for (const int n : chords[b]) t.note(at, bar - 0.05f, noteHz(n - 12), Wave::Triangle, 0.18f, 0.6f);
    t.note(at, beat * 1.9f, noteHz(chords[b][0] - 24), Wave::Sine, 0.35f, 1.5f);
    // In the last bar this starts at 7 s and ends at 7.95, just inside the 8 s buffer.
    t.note(at + 2 * beat, beat * 1.9f, noteHz(chords[b][0] - 24), Wave::Sine, 0.3f, 1.5f);
    for (int k = 0; k < 4; ++k)
      t.note(at + static_cast<float>(k) * beat, beat * 0.95f, noteHz(tune[b * 4 + k]), Wave::Sine, 0.25f, 5);
  }
  return t.normalised(0.35f);
}

}  // namespace

// Kept in step with make() by hand: an id listed here without a branch there would yield an empty
// buffer.
const std::vector<std::string_view>& SoundSynth::ids() {
  static const std::vector<std::string_view> kIds = {"click",     "yeee",     "goodsound",  "wellsound",
                                                      "nicesound", "eggsound", "mixersound", "bgsound"};
  return kIds;
}

bool SoundSynth::loops(std::string_view id) { return id == "bgsound"; }

std::vector<float> SoundSynth::make(std::string_view id) const {
  if (id == "click") {
    Track t(rate_, 0.04f);
    t.note(0, 0.035f, 1900, Wave::Sine, 0.7f, 160);
    t.noise(0, 0.012f, 0.5f, 400, 0.9f);
    return t.normalised(0.7f);
  }
  if (id == "yeee") return jingle(rate_, {72, 76, 79, 84, 88}, 0.075f, Wave::SoftSquare);
  if (id == "goodsound") return jingle(rate_, {67, 72, 76, 79, 84}, 0.09f, Wave::Triangle);
  if (id == "wellsound") return jingle(rate_, {76, 74, 76, 79, 84}, 0.085f, Wave::Triangle);
  if (id == "nicesound") return jingle(rate_, {72, 79, 76, 84, 91}, 0.08f, Wave::Sine);
  if (id == "eggsound") {
    Track t(rate_, 0.3f);
    t.noise(0, 0.05f, 0.9f, 70, 0.95f);
    t.noise(0.045f, 0.04f, 0.7f, 90, 0.9f);
    t.noise(0.085f, 0.06f, 0.6f, 60, 0.8f);
    t.note(0, 0.12f, 180, Wave::Sine, 0.5f, 30, 90);
    return t.normalised(0.8f);
  }
  if (id == "mixersound") {
    Track t(rate_, 1.6f);
    t.whirr(0, 1.6f, 95, 13, 0.6f);
    return t.normalised(0.55f);
  }
  if (id == "bgsound") return backgroundTune(rate_);
  return {};
}

}  // namespace dtd
