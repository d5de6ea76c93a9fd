#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// Keeps the object carrying the background music alive and unique across scene loads, its sound sources marked
/// as the music.
class BgSoundController final : public Component {
 public:
  ~BgSoundController() override;
  static constexpr std::string_view kType = "BgSoundController";
  std::string_view typeName() const override { return kType; }
  /// The run's surviving holder, or nullptr before the first one woke.
  static BgSoundController* Instance(Runtime& rt);
  /// The first holder survives every load and marks its object's sound sources as music; a later copy destroys
  /// its own object.
  void awake() override;
};

}  // namespace dtd
