#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A scrolling background: its sprite's texture offset runs along x with game time, and two particle systems
/// ("collision", "partical1") are brought to the front and played when it starts. Disabling it restores the offset.
class bgScrollling final : public Component {
 public:
  static constexpr std::string_view kType = "bgScrollling";
  std::string_view typeName() const override { return kType; }
  void start() override;
  void update() override;
  void onDisable() override;

  float speed = 0;      ///< art repeats per second
  Vec2 savedOffset{};   ///< the sprite's texture offset when the component started
};

}  // namespace dtd
