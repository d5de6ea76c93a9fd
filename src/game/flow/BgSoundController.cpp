#include "game/flow/BgSoundController.h"

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"

namespace dtd {
namespace {

// The run's surviving holder.
struct MusicHolderOfRun {
  BgSoundController* instance = nullptr;
};

}  // namespace

BgSoundController* BgSoundController::Instance(Runtime& rt) { return rt.run().get<MusicHolderOfRun>().instance; }

BgSoundController::~BgSoundController() {
  // careful: a holder destroyed before its run ends must not stay the run's holder
  BgSoundController*& instance = runtime().run().get<MusicHolderOfRun>().instance;
  if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
  BgSoundController*& instance = runtime().run().get<MusicHolderOfRun>().instance;
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  object().keepAcrossLoads();
  // what the holder keeps alive is the music the player's music switch silences
  for (const auto& c : object().components())
    if (auto* source = dynamic_cast<SoundSource*>(c.get())) source->kind = SoundKind::Music;
}

}  // namespace dtd
