#include "game/flow/BgSoundController.h"

#include "runtime/Object.h"

namespace dtd {

BgSoundController* BgSoundController::instance = nullptr;

BgSoundController::~BgSoundController() {
  // careful: a runtime that ends takes the holder with it; a dangling instance would keep a dead object "alive"
  if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  object().keepAcrossLoads();
}

}  // namespace dtd
