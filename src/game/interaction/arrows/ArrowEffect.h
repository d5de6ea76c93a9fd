#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A hint arrow's breathing: once started, its x scale swings to 0.98 and back, 0.2 s each way.
class ArrowEffect final : public Component {
 public:
  static constexpr std::string_view kType = "ArrowEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
};

}  // namespace dtd
