/*
 * Tests how sounds go from JSON text to mixer channels. The recipe tests parse text and turn it
 * into samples; the folder tests do the same for whole directories, either temporary ones with
 * known mistakes or the shipped assets, and measure the resulting float buffers. The mixer tests
 * boot a small scene, hand its sound sources to SdlAudio and count SDL_mixer channels. They rely
 * on an order set by the fixture: audio subsystem, then mixer, then scene, then log, with the
 * mixer torn down before the subsystem.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "Harness.h"
#include "runtime/SoundSource.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SoundFolder.h"
#include "backends/sdl/SoundRecipe.h"
#include "backends/sdl/SoundSynth.h"

namespace dtd::test {
namespace {

constexpr int kRate = 44100;

// An empty buffer gives 0 and so fails any "louder than" check. A NaN compares false inside
// std::max and is skipped, so this function cannot detect one.
float peak(const std::vector<float>& s) {
  float m = 0;
  for (const float v : s) m = std::max(m, std::abs(v));
  return m;
}

// Upward zero crossings per second in a stretch of samples: a rough pitch.
double crossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // Counting only the upward crossings gives one per cycle of a simple wave. The range must be
  // non-empty and end within s.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
  // Ten crossings in 1653 samples, for instance, give 10 * 44100 / 1653, about 267 per second.
  return n * double{kRate} / static_cast<double>(to - from);
}

// A folder of sound files of its own, removed with it.
class SoundDir {
 public:
  // The process id keeps test runs going on at the same time apart; two objects with the same name
  // in one process would share a folder. Clearing the path first drops files left by an earlier
  // process that had the same id.
  explicit SoundDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "sounds");
  }
  ~SoundDir() { std::filesystem::remove_all(path_); }
  // A copy would delete the folder while the other object still used it.
  SoundDir(const SoundDir&) = delete;
  SoundDir& operator=(const SoundDir&) = delete;
  // The temporary stream closes at the end of the statement, so the text has left its buffer
  // before a test reads the folder.
  void write(const std::string& file, const std::string& text) const { std::ofstream(path_ / "sounds" / file) << text; }
  std::string sounds() const { return (path_ / "sounds").string(); }

 private:
  std::filesystem::path path_;
};

// The pointer leads into f.sounds, so it is good only while f lives and its vector is unchanged.
const SoundFolder::Sound* findSound(const SoundFolder& f, std::string_view id) {
  for (const SoundFolder::Sound& s : f.sounds)
    if (s.id == id) return &s;
  return nullptr;
}

TEST(SoundRecipeTest, ReadsEachKindOfPartAndNamesTheFieldAtFault) {
  struct Case {
    const char* what;
    const char* text;
    const char* why;  // empty: it reads
  };
  // Messages are compared whole, so the path to the field, such as parts[0].note.wave, is part of
  // what is tested. The fraction in the last case is 15/128: floats near 100000 are 1/128 apart,
  // so the sum shows up rounded.
  const Case cases[] = {
      {"a note by midi number, defaults elsewhere", R"({"parts":[{"note":{"midi":69}}]})", ""},
      {"a note by frequency with a glide", R"({"parts":[{"note":{"hz":180,"glideTo":90,"wave":"saw"}}]})", ""},
      {"a noise burst", R"({"parts":[{"noise":{"at":0.1,"length":0.05,"bright":0.3}}]})", ""},
      {"a whirr", R"({"length":2,"loop":true,"parts":[{"whirr":{"hz":95,"wobbleHz":13}}]})", ""},
      {"a jingle", R"({"peak":0.5,"parts":[{"jingle":{"notes":[60,64],"step":0.1,"wave":"triangle"}}]})", ""},
      {"not JSON", R"({"parts":[)", "malformed JSON"},
      {"no parts", R"({"length":1})", "parts: missing"},
      {"parts not an array", R"({"parts":{"note":{}}})", "parts: expected a non-empty array"},
      {"an unknown part kind", R"({"parts":[{"note":{}},{"chirp":{}}]})",
       "parts[1]: unknown part kind \"chirp\" (note, noise, whirr or jingle)"},
      {"two kinds in one part", R"({"parts":[{"note":{},"noise":{}}]})",
       "parts[0]: expected one of {\"note\": ...}, {\"noise\": ...}, {\"whirr\": ...}, {\"jingle\": ...}"},
      {"a number given as text", R"({"parts":[{"noise":{"volume":"loud"}}]})", "parts[0].noise.volume: expected a number"},
      {"notes not numbers", R"({"parts":[{"jingle":{"notes":["c","e"]}}]})",
       "parts[0].jingle.notes: expected a non-empty array of midi numbers"},
      {"an unknown wave", R"({"parts":[{"note":{"wave":"square"}}]})",
       "parts[0].note.wave: expected one of sine, triangle, softSquare, saw"},
      {"loop not a flag", R"({"loop":1,"parts":[{"note":{}}]})", "loop: expected true or false"},
      {"a misspelt field", R"({"parts":[{"note":{"volum":0.5}}]})", "parts[0].note.volum: unknown field"},
      {"a misspelt top field", R"({"peek":0.5,"parts":[{"note":{}}]})", "peek: unknown field"},
      {"brightness out of range", R"({"parts":[{"noise":{"bright":0}}]})", "parts[0].noise.bright: must be more than 0.0 and at most 1.0"},
      {"a negative start", R"({"parts":[{"note":{"at":-1}}]})", "parts[0].note.at: must be at least 0.0"},
      {"a part so late the buffer would be huge", R"({"parts":[{"note":{"at":100000}}]})",
       "parts: the sound would last 100000.1171875 s, longer than 60.0 s"},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    std::string why;
    // An empty why means the parse must return true; the next check then also requires that
    // success leaves the message empty.
    EXPECT_EQ(parseSoundRecipe(c.text, recipe, why), *c.why == 0) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(SoundRecipeTest, TheBufferLastsToTheEndOfTheLastPartUnlessGiven) {
  struct Case {
    const char* text;
    float seconds;
  };
  // The first case ends at 0.5 + 0.25 = 0.75, after the noise is over. The jingle's third note
  // starts two steps in, at 0.1 + 0.2, and is then held for kHeld. In the last case the given
  // length cuts a one second note to 0.04.
  const Case cases[] = {
      {R"({"parts":[{"note":{"at":0.5,"length":0.25}},{"noise":{"length":0.1}}]})", 0.75f},
      {R"({"parts":[{"whirr":{"at":1,"length":2}}]})", 3},
      {R"({"parts":[{"jingle":{"at":0.1,"notes":[60,62,64],"step":0.1}}]})", 0.1f + 0.2f + JinglePart::kHeld},
      {R"({"length":0.04,"parts":[{"note":{"length":1}}]})", 0.04f},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    std::string why;
    ASSERT_TRUE(parseSoundRecipe(c.text, recipe, why)) << c.text << ": " << why;
    EXPECT_NEAR(recipe.seconds(), c.seconds, 1e-6) << c.text;
    // The cast cuts off fractions, so the type matters: 0.04f is a hair under 0.04, but the float
    // product rounds to 1764, where a double product would be cut to 1763.
    EXPECT_EQ(SoundSynth(kRate).make(recipe).size(), static_cast<std::size_t>(c.seconds * kRate)) << c.text;
  }
}

TEST(SoundFolderTest, AFileThatCannotBeMadeIsLeftOutWithOneLine) {
  SoundDir dir("dtd-sound-folder");
  dir.write("good.json", R"({"parts":[{"note":{"length":0.1}}]})");
  dir.write("bad.json", R"({"parts":[{"noise":{"decay":"fast"}}]})");
  // A file of another type must yield neither a sound nor a problem line.
  dir.write("notes.txt", "not a sound");
  const SoundFolder f = SoundFolder::make(dir.sounds(), kRate);
  // Fatal, because the next line indexes the first element.
  ASSERT_EQ(f.sounds.size(), 1u);
  EXPECT_EQ(f.sounds[0].id, "good");
  EXPECT_EQ(f.problems, std::vector<std::string>{"sounds/bad.json: parts[0].noise.decay: expected a number"});

  const SoundFolder none = SoundFolder::make(dir.sounds() + "/nowhere", kRate);
  EXPECT_TRUE(none.sounds.empty());
  ASSERT_EQ(none.problems.size(), 1u);
  // rfind with position 0 can match only at the start, which makes this a prefix test; the rest of
  // the message is left free.
  EXPECT_EQ(none.problems[0].rfind(dir.sounds() + "/nowhere: no sound folder", 0), 0u) << none.problems[0];
}

TEST(SoundFolderTest, TheShippedClickAndEggAreAudibleAndAsLongAsTheirFilesSay) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  struct Case {
    const char* id;
    std::size_t samples;
  };
  // At 44100 samples a second, 1764 is 0.04 s and 13230 is 0.3 s. Changing the length in either
  // asset means changing the count here.
  for (const Case& c : {Case{"click", 1764}, Case{"eggsound", 13230}}) {
    const SoundFolder::Sound* s = findSound(f, c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(s->samples.size(), c.samples) << c.id;
    EXPECT_GT(peak(s->samples), 0.5f) << c.id;
  }
}

// Every shipped sound, so that a new scene's sound file is checked without editing this test.
TEST(SoundFolderTest, EveryShippedSoundIsMadeAudibleAndEndsQuietly) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  // Without this an empty folder would pass, since the loop would check nothing.
  ASSERT_FALSE(f.sounds.empty());
  for (const SoundFolder::Sound& sound : f.sounds) {
    const std::vector<float>& s = sound.samples;
    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_GE(seconds, 0.02) << sound.id;
    EXPECT_LE(seconds, 20.0) << sound.id;
    EXPECT_GT(peak(s), 0.3f) << sound.id;
    EXPECT_LE(peak(s), 1.0f) << sound.id << " would clip";
    // Needed beside the peak checks, which let a NaN through.
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << sound.id;
    // Takes the last 64 samples, about 1.5 ms, or the whole sound if it is shorter, so the
    // iterator cannot go before begin().
    const std::vector<float> tail(s.end() - std::min<std::ptrdiff_t>(64, static_cast<std::ptrdiff_t>(s.size())), s.end());
    EXPECT_LT(peak(tail), 0.02f) << sound.id << " ends with a click";
  }
}

TEST(SoundFolderTest, OnlyTheMusicLoopsAndItsLoopPointIsSilent) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  // Comparing the two flags checks both directions: bgsound must loop and the others must not.
  for (const SoundFolder::Sound& s : f.sounds) EXPECT_EQ(s.loop, s.id == "bgsound") << s.id;
  const SoundFolder::Sound* bg = findSound(f, "bgsound");
  ASSERT_NE(bg, nullptr);
  // Looping jumps from the last sample to the first; with both under 0.01 that jump stays below
  // 0.02.
  EXPECT_LT(std::abs(bg->samples.front()), 0.01f);
  EXPECT_LT(std::abs(bg->samples.back()), 0.01f);
}

TEST(SoundFolderTest, TheCheerRisesAndTheSameFileMakesTheSameSamples) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  const SoundFolder::Sound* yeee = findSound(f, "yeee");
  ASSERT_NE(yeee, nullptr);
  const std::vector<float>& s = yeee->samples;
  // 0.075 s is 3307 whole samples. The check below compares samples 0 to 1653 with the same
  // stretch starting at 4 * 3307 = 13228, so the sound must have at least 14881 samples.
  const std::size_t step = static_cast<std::size_t>(0.075 * kRate);
  EXPECT_LT(crossingsPerSecond(s, 0, step / 2), crossingsPerSecond(s, 4 * step, 4 * step + step / 2))
      << "the first note is lower than the last";
  // Builds the folder a second time and wants exactly equal floats, so noise must come out the
  // same on each run. The temporary folder lives until the comparison is done, which keeps the
  // found pointer valid.
  EXPECT_EQ(s, findSound(SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate), "yeee")->samples);
}

// The mixer on SDL's dummy audio driver: real channels, no sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio = std::make_unique<SdlAudio>(DTD_ASSET_DIR "/sounds");
    std::string why;
    ASSERT_TRUE(audio->open(why)) << why;
    // Three cases: a source without a clip, one whose clip differs from its object name, and one
    // whose clip matches no sound file.
    h.scenes.add(1, "sound.json",
                 R"({"objects":[{"name":"click","components":[{"type":"SoundSource"}]},)"
                 R"({"name":"music","components":[{"type":"SoundSource","clip":"bgsound","volume":0.5}]},)"
                 R"({"name":"odd","components":[{"type":"SoundSource","clip":"nosuchsound"}]}]})");
    h.boot(1);
    audio->setLog(&h.rt->log());
  }
  void TearDown() override {
    // The mixer has to go before the audio subsystem it plays through. It was also given a pointer
    // to the log in h, and h, declared after audio, would otherwise be destroyed first.
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SoundSource& source(const char* name) { return *h.obj(name).get<SoundSource>(); }
  // Channel -1 asks for the count over all channels; paused ones still count as playing.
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
  // Compares the complete error list, so a repeat or an unrelated error fails as well.
  EXPECT_EQ(h.errors(), std::vector<std::string>{"no sound for sound id nosuchsound"});
}

TEST_F(SdlAudioTest, AMalformedSoundFileIsOneErrorAndTheRestStillPlay) {
  SoundDir dir("dtd-sound-audio");
  dir.write("click.json", R"({"parts":[{"note":{"length":0.05}}]})");
  dir.write("bgsound.json", R"({"loop":true,"parts":[{"whirr":{"volume":-1}}]})");
  // The assignment destroys the fixture's mixer before open() is called on the new one, so the old
  // one's cleanup cannot disturb the new one.
  audio = std::make_unique<SdlAudio>(dir.sounds());
  std::string why;
  ASSERT_TRUE(audio->open(why)) << why;
  // The log is attached after open(), yet the bad file is expected in it, so load problems have to
  // be kept until there is a log.
  audio->setLog(&h.rt->log());
  audio->play(source("click"));
  audio->play(source("music"));
  EXPECT_EQ(playing(), 1);
  EXPECT_EQ(h.errors(), (std::vector<std::string>{"sounds/bgsound.json: parts[0].whirr.volume: must be at least 0.0",
                                                  "no sound for sound id bgsound"}));
}

TEST_F(SdlAudioTest, PauseAndResumeAreIdempotent) {
  audio->play(source("music"));
  audio->setPaused(true);
  audio->setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio->play(source("click"));
  // The new channel must be paused as well, or the click would be heard during the pause.
  EXPECT_EQ(Mix_Paused(-1), 2) << "a sound started while away waits too";
  audio->setPaused(false);
  audio->setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(playing(), 2);
}

TEST_F(SdlAudioTest, MusicOfAGoneObjectStops) {
  audio->play(source("music"));
  audio->play(source("click"));
  // With both objects alive this call must stop nothing.
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 2);
  h.obj("music").destroy();
  // The divisor is a double; 1 / 60 in integers would be a step of zero.
  h.run(1 / 60.0);
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 1) << "the loop went with its object; the one-shot click plays out";
}

}  // namespace
}  // namespace dtd::test
