#pragma once

#include "runtime/Component.h"

namespace dtd {

/// A twinkle: once started, the sprite turns transparent white, then opaque white, then transparent again,
/// each state held for a fresh random 0 to 1 s, for ever. Without a sprite the routine stops with an error line.
class BlinkEffect final : public Component {
 public:
  static constexpr std::string_view kType = "BlinkEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
  void update() override;

 private:
  void change(bool show);

  float time_ = 0;  ///< seconds the current state is held
  double waited_ = 0;
  long long waitFrom_ = -1;
  bool showNext_ = false;
  bool running_ = false;
};

}  // namespace dtd
