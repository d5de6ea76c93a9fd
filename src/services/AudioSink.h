#pragma once

namespace dtd {

struct SoundSource;

/// The two kinds of sound the player switches on and off apart: the background music and every other sound.
enum class SoundKind { Music, Effect };

/// Where sound sources send their sound; the headless backend has none.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void play(const SoundSource&) {}
  virtual void stop(const SoundSource&) {}
  /// Game time stops (true) or goes on: the effects playing now hold where they are and go on from there; the
  /// music plays on, and a sound started while time stands still (the pause panel's own) plays.
  virtual void holdEffects(bool /*held*/) {}
  /// The player's switch of one kind: off plays that kind silent, on is heard again where it has got to.
  virtual void setSwitch(SoundKind /*kind*/, bool /*on*/) {}
};

}  // namespace dtd
