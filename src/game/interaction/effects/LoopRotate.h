#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// An endless clockwise spin: once started, two full turns in 16 s, then it jumps back and turns again.
class LoopRotate final : public Component {
 public:
  static constexpr std::string_view kType = "LoopRotate";
  std::string_view typeName() const override { return kType; }
  void start() override;
};

}  // namespace dtd
