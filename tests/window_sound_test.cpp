#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Harness.h"
#include "runtime/SoundSource.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SoundSynth.h"

namespace dtd::test {
namespace {

constexpr int kRate = 44100;

float peak(const std::vector<float>& s) {
  float m = 0;
  for (const float v : s) m = std::max(m, std::abs(v));
  return m;
}

// Upward zero crossings per second in a stretch of samples: a rough pitch.
double crossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n * double{kRate} / static_cast<double>(to - from);
}

TEST(SoundSynth, EverySoundIsMadeAudibleAndEndsQuietly) {
  struct Case {
    const char* id;
    double shortest, longest;  // seconds
  };
  const Case cases[] = {{"click", 0.02, 0.1},      {"yeee", 0.5, 1.5},      {"goodsound", 0.5, 1.5},
                        {"wellsound", 0.5, 1.5},   {"nicesound", 0.5, 1.5}, {"eggsound", 0.1, 0.6},
                        {"mixersound", 1.0, 3.0},  {"bgsound", 6.0, 20.0}};
  const SoundSynth synth(kRate);
  ASSERT_EQ(SoundSynth::ids().size(), std::size(cases)) << "every sound the scenes name has a case here";
  for (const Case& c : cases) {
    const std::vector<float> s = synth.make(c.id);
    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_GE(seconds, c.shortest) << c.id;
    EXPECT_LE(seconds, c.longest) << c.id;
    EXPECT_GT(peak(s), 0.3f) << c.id;
    EXPECT_LE(peak(s), 1.0f) << c.id << " would clip";
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << c.id;
    const std::vector<float> tail(s.end() - std::min<std::ptrdiff_t>(64, static_cast<std::ptrdiff_t>(s.size())), s.end());
    EXPECT_LT(peak(tail), 0.02f) << c.id << " ends with a click";
  }
}

TEST(SoundSynth, OnlyTheMusicLoopsAndItsLoopPointIsSilent) {
  const SoundSynth synth(kRate);
  for (const std::string_view id : SoundSynth::ids()) EXPECT_EQ(SoundSynth::loops(id), id == "bgsound") << id;
  const std::vector<float> bg = synth.make("bgsound");
  EXPECT_LT(std::abs(bg.front()), 0.01f);
  EXPECT_LT(std::abs(bg.back()), 0.01f);
}

TEST(SoundSynth, TheCheerRisesAndTheSameIdMakesTheSameSamples) {
  const SoundSynth synth(kRate);
  const std::vector<float> yeee = synth.make("yeee");
  const std::size_t step = static_cast<std::size_t>(0.075 * kRate);
  EXPECT_LT(crossingsPerSecond(yeee, 0, step / 2), crossingsPerSecond(yeee, 4 * step, 4 * step + step / 2))
      << "the first note is lower than the last";
  EXPECT_EQ(yeee, synth.make("yeee"));
  EXPECT_TRUE(synth.make("nosuchsound").empty());
}

// The mixer on SDL's dummy audio driver: real channels, no sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio = std::make_unique<SdlAudio>();
    std::string why;
    ASSERT_TRUE(audio->open(why)) << why;
    h.scenes.add(1, "sound.json",
                 R"({"objects":[{"name":"click","components":[{"type":"SoundSource"}]},)"
                 R"({"name":"music","components":[{"type":"SoundSource","clip":"bgsound","volume":0.5}]},)"
                 R"({"name":"odd","components":[{"type":"SoundSource","clip":"nosuchsound"}]}]})");
    h.boot(1);
    audio->setLog(&h.rt->log());
  }
  void TearDown() override {
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SoundSource& source(const char* name) { return *h.obj(name).get<SoundSource>(); }
  int playing() const { return Mix_Playing(-1); }

  std::unique_ptr<SdlAudio> audio;
  Harness h;
};

TEST_F(SdlAudioTest, PlaysBySoundIdAndStops) {
  audio->play(source("click"));
  audio->play(source("music"));
  EXPECT_EQ(playing(), 2) << "the object's name is the id when the clip is empty";
  audio->stop(source("music"));
  EXPECT_EQ(playing(), 1);
  audio->play(source("click"));
  EXPECT_EQ(playing(), 1) << "playing a source again restarts it";
}

TEST_F(SdlAudioTest, AnUnknownIdIsReportedOnce) {
  audio->play(source("odd"));
  audio->play(source("odd"));
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(h.errors(), std::vector<std::string>{"no sound for sound id nosuchsound"});
}

TEST_F(SdlAudioTest, PauseAndResumeAreIdempotent) {
  audio->play(source("music"));
  audio->setPaused(true);
  audio->setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio->play(source("click"));
  EXPECT_EQ(Mix_Paused(-1), 2) << "a sound started while away waits too";
  audio->setPaused(false);
  audio->setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(playing(), 2);
}

TEST_F(SdlAudioTest, MusicOfAGoneObjectStops) {
  audio->play(source("music"));
  audio->play(source("click"));
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 2);
  h.obj("music").destroy();
  h.run(1 / 60.0);
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 1) << "the loop went with its object; the one-shot click plays out";
}

}  // namespace
}  // namespace dtd::test
