#include "game/flow/BgSoundController.h"

#include "game/flow/RunSurvivor.h"

namespace dtd {

BgSoundController* BgSoundController::Instance(Runtime& rt) { return RunSurvivor<BgSoundController>::of(rt); }

// careful: a holder destroyed before its run ends must not stay the run's holder
BgSoundController::~BgSoundController() { RunSurvivor<BgSoundController>::release(*this); }

void BgSoundController::awake() { RunSurvivor<BgSoundController>::claim(*this); }

}  // namespace dtd
