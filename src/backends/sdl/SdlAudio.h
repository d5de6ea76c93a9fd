#pragma once

#include <array>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/AudioSink.h"

struct Mix_Chunk;

namespace dtd {

class Log;
class Runtime;

/// Sound through SDL2_mixer: every sound file of the sound folder, synthesised and ready in memory, played by sound
/// id (the source's clip, or its object's name when the clip is empty). Nothing waits for the sounds being made: a
/// sound asked for before they are is skipped, except a loop (the music), which starts once they are.
class SdlAudio final : public AudioSink {
 public:
  /// Starts making the sounds of the folder (`<id>.json` each) on another thread of low priority, so that the
  /// window's first frame does not wait for them.
  explicit SdlAudio(std::string soundDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the audio device; the sounds are taken when the first one plays. False with a reason when no device
  /// opens (the game then runs silent). A sound file left out is reported to the log, once.
  bool open(std::string& why);
  /// Where a sound id without a sound is reported, once per id, and the sound files left out.
  void setLog(Log* log);

  void play(const SoundSource& source) override;
  void stop(const SoundSource& source) override;
  /// Holds the effects playing now while game time stands still, and lets them go on after.
  void holdEffects(bool held) override;
  /// Silences a kind of sound, or lets it be heard again, where it has got to.
  void setSwitch(SoundKind kind, bool on) override;
  /// Pauses or resumes everything playing (the app is away); repeating either is harmless, and effects held
  /// for game time stay held.
  void setPaused(bool paused);
  /// Takes the sounds once they are made (starting the loops asked for before) and stops looping sounds whose source
  /// is no longer in the runtime (its object went with a scene); called after every frame. Without a device (open
  /// not called first, or failed) it lets the sounds go once they are made: open is no use after it.
  void stopOrphans(const Runtime& rt);
  /// Whether the sounds are made and taken (by stopOrphans or awaitSounds).
  bool ready() const { return !making_.valid(); }
  /// Waits for the sounds being made and takes them, for a caller that must not miss the first ones.
  void awaitSounds(const Runtime& rt);

 private:
  struct Sound {
    std::vector<short> pcm;  // 16-bit mono
    Mix_Chunk* chunk = nullptr;
    bool loops = false;
  };
  using Sounds = std::map<std::string, Sound, std::less<>>;
  static Sounds synthesise(const std::string& dir, std::vector<std::string>& problems);
  void reportProblems();
  void takeSounds(const Runtime& rt);  // makes the sounds made playable and starts the loops asked for meanwhile
  void start(const SoundSource& source, const Sound& sound);
  // A channel's loudness: its source's volume, or nothing while its kind is switched off.
  int loudness(std::size_t ch) const;
  static constexpr int kChannels = 16;

  bool open_ = false;
  bool paused_ = false;
  Log* log_ = nullptr;
  std::vector<std::string> problems_;  // careful: written by the making thread until making_ is collected
  std::future<Sounds> making_;
  Sounds sounds_;
  std::map<std::string, bool, std::less<>> reported_;
  std::array<const void*, kChannels> owner_{};  // careful: only compared, never followed: the source may be gone
  std::array<bool, kChannels> looping_{};
  std::array<SoundKind, kChannels> kind_{};
  std::array<int, kChannels> volume_{};
  std::array<bool, kChannels> held_{};  // paused for game time standing still
  bool musicOn_ = true;
  bool effectsOn_ = true;
  std::array<const void*, kChannels> asked_{};  // sources played before the sounds were made; only compared
  std::size_t askedCount_ = 0;
};

}  // namespace dtd
