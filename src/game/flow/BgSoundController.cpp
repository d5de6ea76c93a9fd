#include "game/flow/BgSoundController.h"

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "game/flow/RunSurvivor.h"

namespace dtd {

BgSoundController* BgSoundController::Instance(Runtime& rt) { return RunSurvivor<BgSoundController>::of(rt); }

// careful: a holder destroyed before its run ends must not stay the run's holder
BgSoundController::~BgSoundController() { RunSurvivor<BgSoundController>::release(*this); }

void BgSoundController::awake() {
  if (!RunSurvivor<BgSoundController>::claim(*this)) return;
  // what the holder keeps alive is the music the player's music switch silences
  for (const auto& c : object().components())
    if (auto* source = dynamic_cast<SoundSource*>(c.get())) source->kind = SoundKind::Music;
}

}  // namespace dtd
