/*
 * Checks the sound path from recipe text to mixer channels. Recipe text goes through
 * parseSoundRecipe into a SoundRecipe, SoundSynth turns that into samples, and SoundFolder::make
 * does both for a whole folder, returning the sounds it made beside one line of text for each file
 * it left out. SdlAudio makes such a folder's sounds in the background and plays them for the
 * SoundSource components of a booted scene. The mixer tests share a fixture whose order matters:
 * SDL audio is started, the mixer opened, the scene booted, and the sounds awaited before a test
 * relies on hearing them. Error texts are compared whole in nearly all cases, so a change of
 * wording in the parser or folder code shows up here.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Harness.h"
#include "runtime/run/SoundSource.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sound/SoundFolder.h"
#include "backends/sound/SoundRecipe.h"
#include "backends/sound/SoundSynth.h"

namespace dtd::test {
namespace {

// Samples per second for the sounds made directly here. The expected sample counts below are
// seconds times this, so 0.04 s is 1764 samples.
constexpr int kRate = 44100;

// Largest absolute sample, 0 for an empty vector. A NaN is passed over, because std::max(m, NaN)
// compares m < NaN, which is false, and keeps m; a caller that cares about NaN has to test for it
// separately.
float peak(const std::vector<float>& s) {
  float m = 0;
  for (const float v : s) m = std::max(m, std::abs(v));
  return m;
}

// Upward zero crossings per second in a stretch of samples: a rough pitch.
double crossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  // Starts at from + 1 because each step looks back one sample. Zero counts as the upper side, so
  // a wave that touches zero exactly on its way up is counted once, not twice.
  for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n * double{kRate} / static_cast<double>(to - from);
}

// A folder of sound files of its own, removed with it.
class SoundDir {
 public:
  // The process id keeps test processes running at the same time out of each other's folders. The
  // name still has to differ between two SoundDir objects alive in one process.
  explicit SoundDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier run with the same process id may have left behind, so that a test
    // sees only the files it writes itself.
    std::filesystem::remove_all(path_);
    // The inner folder has to be called sounds, because the expected problem lines begin with
    // "sounds/".
    std::filesystem::create_directories(path_ / "sounds");
  }
  ~SoundDir() { std::filesystem::remove_all(path_); }
  // A copy would delete the folder in its destructor while the other object still used it.
  SoundDir(const SoundDir&) = delete;
  SoundDir& operator=(const SoundDir&) = delete;
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // whole text is in the file before a folder is read. Writing the same name again replaces the
  // old content.
  void write(const std::string& file, const std::string& text) const { std::ofstream(path_ / "sounds" / file) << text; }
  std::string sounds() const { return (path_ / "sounds").string(); }

 private:
  std::filesystem::path path_;
};

// The first sound with this id, or null when there is none. The pointer refers into f.sounds, so
// it is good only while f lives and its vector is unchanged.
const SoundFolder::Sound* findSound(const SoundFolder& f, std::string_view id) {
  for (const SoundFolder::Sound& s : f.sounds)
    if (s.id == id) return &s;
  return nullptr;
}

TEST(SoundRecipeTest, ReadsEachKindOfPartAndNamesTheFieldAtFault) {
  struct Case {
    const char* what;
    // Null for the two texts too long to write out; the loop below puts in a generated one.
    const char* text;
    const char* why;  // empty: it reads
  };
  // The expected text is the whole message, with line, field path and reason. Columns count bytes
  // from 1, and an input that stops early is reported one past its last byte. The late jingle
  // starts its notes at 50, 55 and 60 s and holds the last for 0.45 s, which gives 60.45 s against
  // a limit of 60. The three notes of 59 s sound together and so fit that length, but their voices
  // add up to 177 s, past the separate limit of 120.
  const Case cases[] = {
      {"a note by midi number, defaults elsewhere", R"({"parts":[{"note":{"midi":69}}]})", ""},
      {"a note by frequency with a glide", R"({"parts":[{"note":{"hz":180,"glideTo":90,"wave":"saw"}}]})", ""},
      {"a noise burst", R"({"parts":[{"noise":{"at":0.1,"length":0.05,"bright":0.3}}]})", ""},
      {"a whirr", R"({"length":2,"loop":true,"parts":[{"whirr":{"hz":95,"wobbleHz":13}}]})", ""},
      {"a jingle", R"({"peak":0.5,"parts":[{"jingle":{"notes":[60,64],"step":0.1,"wave":"triangle"}}]})", ""},
      {"not JSON", R"({"parts":[)",
       "s.json: malformed JSON at line 1, column 11: unexpected end of input; expected '[', '{', or a literal"},
      {"not JSON on a later line", "{\n  \"parts\": [}",
       "s.json: malformed JSON at line 2, column 13: unexpected '}'; expected '[', '{', or a literal"},
      {"no parts", R"({"length":1})", "s.json:1: parts: missing"},
      {"parts not an array", R"({"parts":{"note":{}}})", "s.json:1: parts: expected a non-empty array"},
      {"an unknown part kind", R"({"parts":[{"note":{}},{"chirp":{}}]})",
       "s.json:1: parts[1]: unknown part kind \"chirp\" (note, noise, whirr or jingle)"},
      // what the file holds reaches a message with its control bytes, DEL and bytes that are not UTF-8 escaped
      {"DEL and bytes that are not UTF-8 in what the reader last read",
       "{\"parts\": [{\"note\": {\"wave\": \"\x7f\x7f\xc3\xa9\xff\x1b[2J\"}}]}",
       "s.json: malformed JSON at line 1, column 35: invalid string: ill-formed UTF-8 byte; last read: '\"\\x7f\\x7f\xc3\xa9\\xff'"},
      {"a part kind with control bytes", R"({"parts":[{"chirp\u001b]0;t\u0007":{}}]})",
       "s.json:1: parts[0]: unknown part kind \"chirp\\x1b]0;t\\x07\" (note, noise, whirr or jingle)"},
      {"a field with a NUL and a newline", R"({"parts":[{"note":{"vol\u0000ume\n":0.5}}]})",
       "s.json:1: parts[0].note.vol\\0ume\\n: unknown field"},
      {"two kinds in one part", R"({"parts":[{"note":{},"noise":{}}]})",
       "s.json:1: parts[0]: expected one of {\"note\": ...}, {\"noise\": ...}, {\"whirr\": ...}, {\"jingle\": ...}"},
      {"a number given as text", R"({"parts":[{"noise":{"volume":"loud"}}]})",
       "s.json:1: parts[0].noise.volume: expected a number"},
      {"notes not numbers", R"({"parts":[{"jingle":{"notes":["c","e"]}}]})",
       "s.json:1: parts[0].jingle.notes: expected a non-empty array of midi numbers"},
      {"an unknown wave", R"({"parts":[{"note":{"wave":"square"}}]})",
       "s.json:1: parts[0].note.wave: expected one of sine, triangle, softSquare, saw"},
      {"loop not a flag", R"({"loop":1,"parts":[{"note":{}}]})", "s.json:1: loop: expected true or false"},
      {"a misspelt field", R"({"parts":[{"note":{"volum":0.5}}]})", "s.json:1: parts[0].note.volum: unknown field"},
      {"a misspelt top field", R"({"peek":0.5,"parts":[{"note":{}}]})", "s.json:1: peek: unknown field"},
      {"brightness out of range", R"({"parts":[{"noise":{"bright":0}}]})",
       "s.json:1: parts[0].noise.bright: must be more than 0.0 and at most 1.0"},
      {"a negative start", R"({"parts":[{"note":{"at":-1}}]})",
       "s.json:1: parts[0].note.at: must be between 0.0 and 60.0"},
      {"a part so late the buffer would be huge", R"({"parts":[{"note":{"at":100000}}]})",
       "s.json:1: parts[0].note.at: must be between 0.0 and 60.0"},
      {"a jingle running past the longest buffer", R"({"parts":[{"jingle":{"at":50,"notes":[60,62,64],"step":5}}]})",
       "s.json:1: parts: the sound would last 60.45000076293945 s, longer than 60.0 s"},
      {"a huge volume", R"({"parts":[{"note":{"volume":1e30}}]})",
       "s.json:1: parts[0].note.volume: must be between 0.0 and 4.0"},
      {"a huge decay", R"({"parts":[{"noise":{"decay":1e30}}]})",
       "s.json:1: parts[0].noise.decay: must be between 0.0 and 1000.0"},
      {"a midi number past 127", R"({"parts":[{"note":{"midi":128}}]})",
       "s.json:1: parts[0].note.midi: must be between 0.0 and 127.0"},
      {"a jingle note far past 127", R"({"parts":[{"jingle":{"notes":[1e30]}}]})",
       "s.json:1: parts[0].jingle.notes[0]: must be between 0.0 and 127.0"},
      {"a later jingle note past 127", R"({"parts":[{"jingle":{"notes":[60,1000,1000]}}]})",
       "s.json:1: parts[0].jingle.notes[1]: must be between 0.0 and 127.0"},
      {"a negative jingle note", R"({"parts":[{"jingle":{"notes":[-1e6]}}]})",
       "s.json:1: parts[0].jingle.notes[0]: must be between 0.0 and 127.0"},
      {"a jingle of too many notes", nullptr, "s.json:1: parts[0].jingle.notes: more than 64 notes"},
      {"too many parts", nullptr, "s.json:1: parts: more than 128 parts"},
      {"a field on a later line", "{\n \"parts\": [\n  {\"note\": {}},\n  {\"noise\": {\n   \"volume\": \"loud\"}}]}",
       "s.json:5: parts[1].noise.volume: expected a number"},
      {"a list's number on a line of its own", "{\"parts\": [{\"jingle\": {\"notes\": [\n60,\n1000\n]}}]}",
       "s.json:3: parts[0].jingle.notes[1]: must be between 0.0 and 127.0"},
      {"a field left out, told where its object begins", "\n\n{\"length\": 1}", "s.json:3: parts: missing"},
      {"long notes that cost minutes to make",
       R"({"parts":[{"note":{"length":59}},{"note":{"length":59}},{"note":{"length":59}}]})",
       "s.json:1: parts: making the sound would take 177.0 s of voices, more than 120.0 s"},
  };
  // Each text starts with one entry and the loops add as many as the limit allows, so both end
  // exactly one over: 65 notes and 129 parts. The steps and lengths of 0.01 s keep the sounds
  // short, so that the length limit is not what refuses them; the 65 notes last 0.64 + 0.45 = 1.09
  // s.
  std::string manyNotes = R"({"parts":[{"jingle":{"step":0.01,"notes":[60)", manyParts = R"({"parts":[{"note":{}})";
  for (int k = 0; k < 64; ++k) manyNotes += ",60";
  for (int k = 0; k < 128; ++k) manyParts += R"(,{"noise":{"length":0.01}})";
  manyNotes += "]}}]}";
  manyParts += "]}";
  for (const Case& c : cases) {
    // A null text is told apart by its label: "too many parts" gets the parts, any other label
    // gets the notes. Renaming that case without changing this line would feed it the wrong text.
    const std::string text = c.text ? c.text : std::string_view(c.what) == "too many parts" ? manyParts : manyNotes;
    SoundRecipe recipe;
    std::string why;
    // An empty expected message means the parse must return true, and the next check then also
    // demands that why was left empty.
    EXPECT_EQ(parseSoundRecipe("s.json", text, recipe, why), *c.why == 0) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST(SoundRecipeTest, TheBufferLastsToTheEndOfTheLastPartUnlessGiven) {
  struct Case {
    const char* text;
    float seconds;
  };
  // The end of a part is its start plus its length, and the latest end wins: 0.5 + 0.25 = 0.75 s
  // beats the noise ending at 0.1 s. A jingle of three notes ends two steps after its start plus
  // the time the last note is held. A given length wins even when it is shorter, so the last case
  // cuts a note of 1 s to 0.04 s.
  const Case cases[] = {
      {R"({"parts":[{"note":{"at":0.5,"length":0.25}},{"noise":{"length":0.1}}]})", 0.75f},
      {R"({"parts":[{"whirr":{"at":1,"length":2}}]})", 3},
      {R"({"parts":[{"jingle":{"at":0.1,"notes":[60,62,64],"step":0.1}}]})", 0.1f + 0.2f + JinglePart::kHeld},
      {R"({"length":0.04,"parts":[{"note":{"length":1}}]})", 0.04f},
  };
  for (const Case& c : cases) {
    SoundRecipe recipe;
    std::string why;
    ASSERT_TRUE(parseSoundRecipe("s.json", c.text, recipe, why)) << c.text << ": " << why;
    EXPECT_NEAR(recipe.seconds(), c.seconds, 1e-6) << c.text;
    // The product is taken in float on purpose of the exact count: 0.04f * 44100 rounds to 1764
    // there, while in double it would be just under 1764 and the cast would cut it to 1763.
    EXPECT_EQ(SoundSynth(kRate).make(recipe).size(), static_cast<std::size_t>(c.seconds * kRate)) << c.text;
  }
}

TEST(SoundFolderTest, AFileThatCannotBeMadeIsLeftOutWithOneLine) {
  SoundDir dir("dtd-sound-folder");
  dir.write("good.json", R"({"parts":[{"note":{"length":0.1}}]})");
  dir.write("bad.json", R"({"parts":[{"noise":{"decay":"fast"}}]})");
  // A file without the .json ending is neither made nor reported, as the exact list of problems
  // below shows.
  dir.write("notes.txt", "not a sound");
  const SoundFolder f = SoundFolder::make(dir.sounds(), kRate);
  // Stops the test on a wrong count, since the next line indexes the first sound.
  ASSERT_EQ(f.sounds.size(), 1u);
  EXPECT_EQ(f.sounds[0].id, "good");
  EXPECT_EQ(f.problems, std::vector<std::string>{"sounds/bad.json:1: parts[0].noise.decay: expected a number"});

  const SoundFolder none = SoundFolder::make(dir.sounds() + "/nowhere", kRate);
  EXPECT_TRUE(none.sounds.empty());
  ASSERT_EQ(none.problems.size(), 1u);
  // Finding the text at position 0 with rfind tests only how the line begins, so whatever follows
  // the folder name and the reason may vary.
  EXPECT_EQ(none.problems[0].rfind(dir.sounds() + "/nowhere: no sound folder", 0), 0u) << none.problems[0];
}

// Whatever the folder holds, what is read and made is bounded and nothing is opened that could block: a file that
// is no regular file or too large is refused before it is read, and past the folder's budget files are left out.
TEST(SoundFolderTest, WhatTheFolderMayAskIsBoundedAndOnlyRegularFilesAreRead) {
  SoundDir dir("dtd-sound-bounds");
  // A directory whose name looks like a sound file.
  std::filesystem::create_directories(dir.sounds() + "/click.json");
  // Opening a named pipe for reading normally blocks until something opens it for writing, so a
  // folder reader that tried to open this one would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir.sounds() + "/pipe.json").c_str(), 0600), 0);
  // A valid recipe padded with as many spaces as a file may have bytes, so that its size is the
  // only reason to refuse it.
  dir.write("big.json", R"({"parts":[{"note":{}}]})" + std::string(SoundFolder::kFileBytes, ' '));
  // each file its own 100 s of voices (the most one file may ask is 120 s): two fit the folder's 240 s, a third not
  const std::string long100 = R"({"parts":[{"note":{"length":50}},{"note":{"length":50}}]})";
  for (const char* name : {"long1.json", "long2.json", "long3.json"}) dir.write(name, long100);
  // Counting from 100 gives each name three digits, so order by name is also order by number, and
  // the files left out at the end can be predicted.
  for (int k = 0; k < static_cast<int>(SoundFolder::kMostFiles); ++k)
    dir.write("tick" + std::to_string(100 + k) + ".json", R"({"parts":[{"noise":{"length":0.01}}]})");
  const SoundFolder f = SoundFolder::make(dir.sounds(), kRate);
  // Listed in order of file name. Refused files take no place among the 64: long1 and long2 use
  // two, tick100 to tick161 use the other 62, and tick162 and tick163 are left over. The voices of
  // long1 and long2 come to 200 s, and long3 would bring them to 300, past 240.
  const std::vector<std::string> problems{
      "sounds/big.json: larger than 65536 bytes",
      "sounds/click.json: is a directory, not a file",
      "sounds/long3.json: left out: the folder's sounds together would ask for more than 240 s of sound or 240 s of "
      "voices",
      "sounds/pipe.json: is a named pipe, not a file",
      "sounds/tick162.json: left out: the folder has more than 64 sounds",
      "sounds/tick163.json: left out: the folder has more than 64 sounds",
  };
  EXPECT_EQ(f.problems, problems);
  ASSERT_EQ(f.sounds.size(), SoundFolder::kMostFiles);
  EXPECT_EQ(f.sounds[0].id, "long1");
  EXPECT_EQ(f.sounds[1].id, "long2");
  // The two long sounds last 50 s each, since their notes overlap, and the 62 ticks add 0.62 s, so
  // the total stays well under the limit.
  std::size_t samples = 0;
  for (const SoundFolder::Sound& s : f.sounds) samples += s.samples.size();
  EXPECT_LE(samples, static_cast<std::size_t>(SoundFolder::kMostSeconds * kRate));
}

TEST(SoundFolderTest, TheShippedClickAndEggAreAudibleAndAsLongAsTheirFilesSay) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  struct Case {
    const char* id;
    std::size_t samples;
  };
  // At 44100 samples per second these are 0.04 s and 0.3 s.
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
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(f.problems.empty()) << f.problems.front();
  ASSERT_FALSE(f.sounds.empty());
  for (const SoundFolder::Sound& sound : f.sounds) {
    const std::vector<float>& s = sound.samples;
    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_GE(seconds, 0.02) << sound.id;
    EXPECT_LE(seconds, 20.0) << sound.id;
    EXPECT_GT(peak(s), 0.3f) << sound.id;
    EXPECT_LE(peak(s), 1.0f) << sound.id << " would clip";
    // Needed beside the peak checks, because peak passes over NaN samples.
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << sound.id;
    // The last 64 samples, about 1.5 ms, or the whole sound when it is shorter. The min keeps the
    // iterator from going before the beginning.
    const std::vector<float> tail(s.end() - std::min<std::ptrdiff_t>(64, static_cast<std::ptrdiff_t>(s.size())), s.end());
    EXPECT_LT(peak(tail), 0.02f) << sound.id << " ends with a click";
  }
}

TEST(SoundFolderTest, OnlyTheMusicLoopsAndItsLoopPointIsSilent) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  for (const SoundFolder::Sound& s : f.sounds) EXPECT_EQ(s.loop, s.id == "bgsound") << s.id;
  const SoundFolder::Sound* bg = findSound(f, "bgsound");
  ASSERT_NE(bg, nullptr);
  // A loop jumps from the last sample to the first. With both within 0.01 of zero the jump is less
  // than 0.02, too small to be heard as a click.
  EXPECT_LT(std::abs(bg->samples.front()), 0.01f);
  EXPECT_LT(std::abs(bg->samples.back()), 0.01f);
}

TEST(SoundFolderTest, TheCheerRisesAndTheSameFileMakesTheSameSamples) {
  const SoundFolder f = SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate);
  const SoundFolder::Sound* yeee = findSound(f, "yeee");
  ASSERT_NE(yeee, nullptr);
  const std::vector<float>& s = yeee->samples;
  // The spacing assumed for the notes of yeee, 3307 samples after truncation. Only the first half
  // of a step is measured, from its start, so that the stretch stays inside one step; 4 * step is
  // the start of the fifth. A change of tempo in the shipped file has to be followed here.
  const std::size_t step = static_cast<std::size_t>(0.075 * kRate);
  EXPECT_LT(crossingsPerSecond(s, 0, step / 2), crossingsPerSecond(s, 4 * step, 4 * step + step / 2))
      << "the first note is lower than the last";
  // The second folder is a temporary that lives until the comparison is done, so the pointer from
  // findSound is still good when the samples are compared.
  EXPECT_EQ(s, findSound(SoundFolder::make(DTD_ASSET_DIR "/sounds", kRate), "yeee")->samples);
}

// The mixer on SDL's dummy audio driver: real channels, no sound card.
class SdlAudioTest : public ::testing::Test {
 protected:
  // The log belongs to the runtime that boot sets up, so setLog comes after it. Awaiting the
  // sounds comes last, and without it a one-shot played by a test would be skipped. In the scene,
  // click has no clip and goes by its object's name, music plays bgsound at half volume, and odd
  // names a sound that does not exist.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio = std::make_unique<SdlAudio>(DTD_ASSET_DIR "/sounds");
    std::string why;
    ASSERT_TRUE(audio->open(why)) << why;
    h.scenes.add(1, "sound.json",
                 R"({"objects":[{"name":"click","components":[{"type":"SoundSource"}]},)"
                 R"({"name":"music","components":[{"type":"SoundSource","clip":"bgsound","volume":0.5}]},)"
                 R"({"name":"odd","components":[{"type":"SoundSource","clip":"nosuchsound"}]}]})");
    h.boot(1);
    audio->setLog(&h.rt->log());
    audio->awaitSounds(*h.rt);
  }
  // The mixer goes first, while SDL audio is still up and while the harness, whose log it was
  // given, still exists. Left to the members' own destruction, h would go before audio, as it is
  // declared after it.
  void TearDown() override {
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Looks the object up anew on each call, so it follows a scene that was booted again. The name
  // must be that of a living object with a SoundSource, as the result is dereferenced unchecked.
  SoundSource& source(const char* name) { return *h.obj(name).get<SoundSource>(); }
  // Counts the busy channels over the whole mixer. A paused channel still counts as playing, so
  // pausing has to be checked with Mix_Paused.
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
  // The whole list is compared, so a second report from the second play would fail here.
  EXPECT_EQ(h.errors(), std::vector<std::string>{"no sound for sound id nosuchsound"});
}

TEST_F(SdlAudioTest, AMalformedSoundFileIsOneErrorAndTheRestStillPlay) {
  SoundDir dir("dtd-sound-audio");
  dir.write("click.json", R"({"parts":[{"note":{"length":0.05}}]})");
  dir.write("bgsound.json", R"({"loop":true,"parts":[{"whirr":{"volume":-1}}]})");
  // The assignment destroys the fixture's mixer before open is called on the new one, so two are
  // not open at once.
  audio = std::make_unique<SdlAudio>(dir.sounds());
  std::string why;
  ASSERT_TRUE(audio->open(why)) << why;
  audio->setLog(&h.rt->log());
  audio->awaitSounds(*h.rt);
  audio->play(source("click"));
  audio->play(source("music"));
  EXPECT_EQ(playing(), 1);
  // The first line comes from making the folder, the second from playing music, whose bgsound was
  // refused and so has no samples.
  EXPECT_EQ(h.errors(),
            (std::vector<std::string>{"sounds/bgsound.json:1: parts[0].whirr.volume: must be between 0.0 and 4.0",
                                      "no sound for sound id bgsound"}));
}

// The frame never waits for the sounds being made: until they are taken (after a frame, once made) a one-shot is
// skipped and a loop waits to start, unless its source stopped or went in the meantime.
TEST_F(SdlAudioTest, NothingWaitsForTheSoundsBeingMade) {
  struct Case {
    const char* what;
    std::function<void()> before;  // while the sounds are being made
    int playing;                   // once they are taken
  };
  // The lambdas capture by reference, so each acts on the mixer built for its own turn of the loop
  // and not on the fixture's first one. In the first case the count is 1 because the click is
  // dropped and only the loop starts late.
  const Case cases[] = {
      {"a click and the music", [&] { audio->play(source("click")), audio->play(source("music")); }, 1},
      {"the music stopped again", [&] { audio->play(source("music")), audio->stop(source("music")); }, 0},
      {"the music's object gone", [&] { audio->play(source("music")), h.obj("music").destroy(); }, 0},
  };
  for (const Case& c : cases) {
    audio = std::make_unique<SdlAudio>(DTD_ASSET_DIR "/sounds");
    std::string why;
    ASSERT_TRUE(audio->open(why)) << why;
    // Boots the scene afresh for each case, since one of them destroys the music object.
    h.boot(1);
    c.before();
    EXPECT_FALSE(audio->ready()) << c.what;
    EXPECT_EQ(playing(), 0) << c.what << ": played at once would mean the frame waited for the making";
    // Runs one frame between the case's action and taking the sounds, so the destroyed object is
    // gone by the time the waiting loop would start.
    h.run(1 / 60.0);
    audio->awaitSounds(*h.rt);
    EXPECT_TRUE(audio->ready()) << c.what;
    EXPECT_EQ(playing(), c.playing) << c.what;
  }
}

TEST_F(SdlAudioTest, PauseAndResumeAreIdempotent) {
  audio->play(source("music"));
  audio->setPaused(true);
  // Repeated calls must neither add up nor toggle. The counts that follow are of paused channels:
  // one for the music, then two once the click joins it.
  audio->setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio->play(source("click"));
  EXPECT_EQ(Mix_Paused(-1), 2) << "a sound started while away waits too";
  audio->setPaused(false);
  audio->setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(playing(), 2);
}

// The player's switches silence a kind of sound where it has got to and bring it back at its own volume; game time
// standing still holds the effects playing and lets them go on after, the music never, and a trip away and back
// leaves the held effects held.
TEST_F(SdlAudioTest, TheSwitchesSilenceTheirKindAndAStopHoldsOnlyTheEffects) {
  SoundSource& music = source("music");
  SoundSource& hum = source("odd");  // a looping effect, so that it is still playing whatever the driver's pace
  // The kind is set before play, so the sound starts under the right switch. The hum keeps its
  // default kind, which the checks below show to be the effect kind.
  music.kind = SoundKind::Music;
  hum.clip = "mixersound";
  hum.loop = true;
  audio->play(music);
  audio->play(hum);
  // Passing -1 to Mix_Volume reads the volume without changing it. Sorting makes the result
  // independent of which channel each sound was given. At the start it is 128 for the hum and 64
  // for the music, which plays at 0.5.
  auto volumes = [] {  // of the channels playing, loudest first
    std::vector<int> v;
    for (int ch = 0; ch < 16; ++ch)
      if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
    std::sort(v.rbegin(), v.rend());
    return v;
  };
  ASSERT_EQ(volumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));
  audio->setSwitch(SoundKind::Music, false);
  EXPECT_EQ(volumes(), (std::vector<int>{MIX_MAX_VOLUME, 0}));
  audio->setSwitch(SoundKind::Effect, false);
  EXPECT_EQ(volumes(), (std::vector<int>{0, 0}));
  audio->play(hum);
  EXPECT_EQ(volumes(), (std::vector<int>{0, 0})) << "started while switched off, it plays silent";
  audio->setSwitch(SoundKind::Music, true);
  audio->setSwitch(SoundKind::Effect, true);
  EXPECT_EQ(volumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));

  audio->holdEffects(true);
  EXPECT_EQ(Mix_Paused(-1), 1) << "the hum, not the music";
  // Being away and holding the effects are two separate reasons to pause. Both channels stop here,
  // and coming back frees only the music, because the hold on the hum is still in force.
  audio->setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 2);
  audio->setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 1) << "back from away, the hum still waits for game time";
  audio->play(source("click"));
  EXPECT_EQ(Mix_Paused(-1), 1) << "a sound started while time stands still plays";
  audio->holdEffects(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  // At least two, not exactly three: the hum and the music loop, but the short click may already
  // have ended.
  EXPECT_GE(playing(), 2);
}

TEST_F(SdlAudioTest, MusicOfAGoneObjectStops) {
  audio->play(source("music"));
  audio->play(source("click"));
  // With both objects alive this call must change nothing, which shows that the later drop to one
  // comes from the destroyed object.
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 2);
  h.obj("music").destroy();
  h.run(1 / 60.0);
  audio->stopOrphans(*h.rt);
  EXPECT_EQ(playing(), 1) << "the loop went with its object; the one-shot click plays out";
}

}  // namespace
}  // namespace dtd::test
