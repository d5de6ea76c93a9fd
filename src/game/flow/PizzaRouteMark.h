#pragma once

#include "runtime/objects/Component.h"

namespace dtd {

/// Put in a topping scene's data: records, as the scene starts, which toppings its pizzas get.
class PizzaRouteMark final : public Component {
 public:
  static constexpr std::string_view kType = "PizzaRouteMark";
  std::string_view typeName() const override { return kType; }
  void start() override;

  bool tomatoes = false;  ///< this scene puts tomatoes on the pizzas, not olives
};

}  // namespace dtd
