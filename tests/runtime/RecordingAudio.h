#pragma once

#include <string>
#include <vector>

#include "runtime/objects/Object.h"
#include "runtime/run/SoundSource.h"
#include "services/AudioSink.h"

namespace dtd::test {

/// An audio sink that notes, in order, what the game asks of it: "play bgsound (music)", "play click", "stop
/// click", "hold effects", "effects go on", "music off", "sounds on".
class RecordingAudio final : public AudioSink {
 public:
  void play(const SoundSource& s) override {
    calls.push_back("play " + s.object().name() + (s.kind == SoundKind::Music ? " (music)" : ""));
  }
  void stop(const SoundSource& s) override { calls.push_back("stop " + s.object().name()); }
  void holdEffects(bool held) override { calls.push_back(held ? "hold effects" : "effects go on"); }
  void setSwitch(SoundKind kind, bool on) override {
    calls.push_back(std::string(kind == SoundKind::Music ? "music" : "sounds") + (on ? " on" : " off"));
  }
  /// The calls other than plays and stops, in order.
  std::vector<std::string> controls() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("play ", 0) != 0 && c.rfind("stop ", 0) != 0) out.push_back(c);
    return out;
  }

  std::vector<std::string> calls;
};

}  // namespace dtd::test
