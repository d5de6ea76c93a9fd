#pragma once

#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"
#include "runtime/run/Wait.h"

namespace dtd {

/// A twinkle: once started, the sprite turns transparent white, then opaque white, then transparent again,
/// each state held for a fresh random 0 to 1 s, for ever. Without a sprite the routine stops with an error line.
class BlinkEffect final : public Component {
 public:
  static constexpr std::string_view kType = "BlinkEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
  void update() override;
  void hashState(StateHash& h) const override {
    wait_.hashState(h);
    h.boolean(showNext_);
  }

 private:
  void change(bool show);

  Wait wait_;  ///< the current state's hold
  bool showNext_ = false;
};

}  // namespace dtd
