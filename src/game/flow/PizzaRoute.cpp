/*
 * Reaches the route kept in the run's state, so scenes share one value.
 */
#include "game/flow/PizzaRoute.h"

#include "runtime/Runtime.h"

namespace dtd {

PizzaRoute& PizzaRoute::of(Runtime& rt) { return rt.run().get<PizzaRoute>(); }

}  // namespace dtd
