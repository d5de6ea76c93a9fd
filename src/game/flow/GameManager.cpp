/*
 * Keeps the shared state in the run's storage, so it outlives scenes.
 */
#include "game/flow/GameManager.h"

#include "runtime/run/Runtime.h"

namespace dtd {

GameManager& GameManager::Instance(Runtime& rt) { return rt.run().get<GameManager>(); }

}  // namespace dtd
