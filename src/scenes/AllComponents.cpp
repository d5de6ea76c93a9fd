/*
 * Fills one registry with the shared game components first, then the scenes' own.
 */
#include "scenes/AllComponents.h"

#include "scenes/SceneRegistrations.h"
#include "game/GameComponents.h"

namespace dtd {

void registerAllComponents(ComponentRegistry& r) {
  registerGameComponents(r);
  registerScenes(r);
}

}  // namespace dtd
