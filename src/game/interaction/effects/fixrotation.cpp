/*
 * Records the world rotation on waking and writes it back in every late update.
 */
#include "game/interaction/effects/fixrotation.h"

#include "runtime/objects/Object.h"

namespace dtd {

void fixrotation::awake() { rotation = object().worldEuler(); }

void fixrotation::lateUpdate() { object().setWorldEuler(rotation); }

}  // namespace dtd
