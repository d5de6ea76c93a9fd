/*
 * Fills the given registry with the game's components first, then the scenes.
 */
#include "app/AllComponents.h"

#include "app/SceneRegistrations.h"
#include "game/GameComponents.h"

namespace dtd {

void registerAllComponents(ComponentRegistry& r) {
  registerGameComponents(r);
  registerScenes(r);
}

}  // namespace dtd
