#pragma once

#include <string>

#include "services/AudioSink.h"
#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"

namespace dtd {

/// Plays a sound; what it sounds like is the audio backend's business.
struct SoundSource final : Component {
  std::string clip;  ///< sound id; the object's name when empty
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  /// Which of the player's switches silences it: the music holder marks its own sources as music.
  SoundKind kind = SoundKind::Effect;

  static constexpr std::string_view kType = "SoundSource";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void play();
  void stop();
  bool playing() const { return playing_; }
  void hashState(StateHash& h) const override { h.boolean(playing_); }

 private:
  bool playing_ = false;
};

}  // namespace dtd
