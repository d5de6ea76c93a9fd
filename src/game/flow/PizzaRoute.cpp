/*
 * Keeps the topping choice in the run's storage, for later scenes.
 */
#include "game/flow/PizzaRoute.h"

#include "runtime/run/Runtime.h"

namespace dtd {

PizzaRoute& PizzaRoute::of(Runtime& rt) { return rt.run().get<PizzaRoute>(); }

}  // namespace dtd
