#pragma once

#include <string>

#include "runtime/objects/Component.h"
#include "runtime/objects/StateHash.h"
#include "runtime/run/Wait.h"

namespace dtd {

/// A "ready" blink: once started, 0.2 s later the sprite turns opaque white, 0.2 s after that transparent
/// white, and so on for ever. Without a sprite the routine stops with an error line.
class ReadyEffect final : public Component {
 public:
  static constexpr std::string_view kType = "ReadyEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
  void update() override;
  void hashState(StateHash& h) const override {
    wait_.hashState(h);
    h.boolean(showNext_);
  }

  std::string red;  ///< an object's name that scene data may give (no shipped scene does); nothing reads it

 private:
  Wait wait_;
  bool showNext_ = true;
};

}  // namespace dtd
