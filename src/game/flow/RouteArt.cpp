#include "game/flow/RouteArt.h"

#include "game/flow/PizzaRoute.h"
#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/Sprite.h"

namespace dtd {

// The art is chosen as the scene arrives, before it is first drawn: choosing it at start would show the olive
// pizza for one frame.
void RouteArt::awake() {
  if (!PizzaRoute::of(runtime()).tomatoes) return;
  for (Object* o : runtime().hierarchy())
    if (Sprite* s = o->get<Sprite>(); s != nullptr && s->art == art) s->art = tomatoArt;
}

}  // namespace dtd
