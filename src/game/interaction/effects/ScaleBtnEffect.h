#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A button's springy pulse: once started, it swells to 1.1 in x and y and back, 0.5 s each way.
class ScaleBtnEffect final : public Component {
 public:
  static constexpr std::string_view kType = "ScaleBtnEffect";
  std::string_view typeName() const override { return kType; }
  void start() override;
};

}  // namespace dtd
