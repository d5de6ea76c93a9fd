#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// A clock's numbers held for the scene; it does nothing with them.
class TimeHandler final : public Component {
 public:
  static constexpr std::string_view kType = "TimeHandler";
  std::string_view typeName() const override { return kType; }

  float f_Seconds = 50;
  float f_Munites = 0;
  float f_Miliseconds = 0;
};

}  // namespace dtd
