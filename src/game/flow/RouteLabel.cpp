/*
 * Sets a label's text once, as it wakes, from the run's pizza route.
 */
#include "game/flow/RouteLabel.h"

#include "game/flow/PizzaRoute.h"
#include "runtime/components/Label.h"
#include "runtime/objects/Object.h"

namespace dtd {

void RouteLabel::awake() { object().need<Label>().text = PizzaRoute::of(runtime()).tomatoes ? tomatoes : olives; }

}  // namespace dtd
