#pragma once

#include "platform/Component.h"

namespace dtd {

/// A particle emitter; the runtime tracks whether it plays, a drawer simulates and draws the particles.
struct ParticleSystem final : Component {
  int sortingOrder = 0;
  bool playOnAwake = false;
  float duration = 1;  ///< seconds it emits after play, when it does not loop
  bool loop = false;

  static constexpr std::string_view kType = "ParticleSystem";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void update() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
};

}  // namespace dtd
