#pragma once

#include <string>
#include <vector>

#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"

namespace dtd {

/// One animation clip: frames of art played at a rate.
struct AnimClip {
  std::string name;
  std::vector<std::string> frames;  ///< art ids in order
  float rate = 12;                  ///< frames per second
  bool loop = true;
};

/// Plays clips of art on the object's sprite; the drawer shows the current frame.
struct SpriteAnimator final : Component {
  std::vector<AnimClip> clips;
  int clip = 0;          ///< the current clip; the first one until changed
  bool playing = false;  ///< set from scene data to play from the start
  float clock = 0;       ///< seconds into the current clip

  static constexpr std::string_view kType = "SpriteAnimator";
  std::string_view typeName() const override { return kType; }
  /// Runs the current clip from where it stands.
  void play();
  void stop();
  /// Art id of the frame to draw now, or nullptr when the animator has no frames.
  const std::string* currentFrame() const;
  void update() override;
  void hashState(StateHash& h) const override { h.f32(clock); }
};

}  // namespace dtd
