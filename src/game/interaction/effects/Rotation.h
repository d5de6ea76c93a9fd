#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A long slow clockwise spin: once started, a 5° turn, then towards −15000° at 20° per second, once.
class Rotation final : public Component {
 public:
  static constexpr std::string_view kType = "Rotation";
  std::string_view typeName() const override { return kType; }
  void start() override;
};

}  // namespace dtd
