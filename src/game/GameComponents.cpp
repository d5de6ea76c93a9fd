#include "game/GameComponents.h"

#include "flow/BgSoundController.h"
#include "flow/NextScene.h"
#include "platform/ComponentRegistry.h"
#include "scenes/scene4.h"

namespace dtd {

void registerGameComponents(ComponentRegistry& r) {
  registerBuiltinComponents(r);
  r.add<NextScene>("NextScene");
  r.add<BgSoundController>("BgSoundController");
  r.add<scene4>("scene4");
}

}  // namespace dtd
