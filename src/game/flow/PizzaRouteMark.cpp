/*
 * Writes its flag to the run's route at start, replacing an earlier true with false too.
 */
#include "game/flow/PizzaRouteMark.h"

#include "game/flow/PizzaRoute.h"

namespace dtd {

void PizzaRouteMark::start() { PizzaRoute::of(runtime()).tomatoes = tomatoes; }

}  // namespace dtd
