#pragma once

#include "runtime/objects/StateHash.h"

namespace dtd {

class Runtime;

/// Which toppings this run's pizzas got: the scene that dispensed them says so as it starts, and the scenes after
/// it draw the pizza to match. A run that starts past the toppings keeps the default, the olive pizza.
struct PizzaRoute {
  /// The run's route, made with the default on first use.
  static PizzaRoute& of(Runtime& rt);

  bool tomatoes = false;  ///< the variant's tomatoes went on the pizzas instead of olives

  /// Feeds the route.
  void hashState(StateHash& h) const { h.boolean(tomatoes); }
};

}  // namespace dtd
