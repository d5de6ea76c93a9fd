#pragma once

#include "runtime/objects/StateHash.h"
#include "services/AudioSink.h"

namespace dtd {

class Runtime;

/// The player's music and sound switches: both on as a run starts, kept for the run alone (the game stores
/// nothing), and told to the audio sink as they change.
struct SoundSwitches {
  /// The run's switches, made on first use.
  static SoundSwitches& of(Runtime& rt);

  bool music = true;   ///< the background music is heard
  bool sounds = true;  ///< every other sound is heard

  /// Whether the switch of this kind is on.
  bool on(SoundKind kind) const { return kind == SoundKind::Music ? music : sounds; }
  /// Sets the switch of this kind and tells the run's audio sink.
  void set(Runtime& rt, SoundKind kind, bool on);
  /// Feeds both switches.
  void hashState(StateHash& h) const {
    h.boolean(music);
    h.boolean(sounds);
  }
};

}  // namespace dtd
