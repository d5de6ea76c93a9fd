#pragma once

#include <string>

#include "runtime/objects/Component.h"

namespace dtd {

/// Sets its object's label, as the scene arrives, to the text of the run's pizza.
class RouteLabel final : public Component {
 public:
  static constexpr std::string_view kType = "RouteLabel";
  std::string_view typeName() const override { return kType; }
  void awake() override;

  std::string olives;    ///< the text for the olive pizza
  std::string tomatoes;  ///< the text for the tomato pizza
};

}  // namespace dtd
