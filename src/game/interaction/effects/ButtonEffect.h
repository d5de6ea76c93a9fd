#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A button's wobble: once started, it rocks between +5° and −5° about z at 45° per second.
class ButtonEffect final : public Component {
 public:
  static constexpr std::string_view kType = "ButtonEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
};

}  // namespace dtd
