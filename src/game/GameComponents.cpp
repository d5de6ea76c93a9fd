#include "game/GameComponents.h"

#include "flow/BgSoundController.h"
#include "flow/NextScene.h"
#include "platform/ComponentRegistry.h"
#include "interaction/Drag.h"
#include "interaction/HintArrowEffect.h"
#include "scenes/s1_Drag1.h"
#include "scenes/scene1.h"
#include "scenes/scene4.h"

namespace dtd {

void registerGameComponents(ComponentRegistry& r) {
  registerBuiltinComponents(r);
  r.add<NextScene>("NextScene");
  r.add<BgSoundController>("BgSoundController");
  r.add<Drag>("Drag");
  r.add<DownArrowEffect>("DownArrowEffect");
  r.add<UpArrowEffect>("UpArrowEffect");
  r.add<LeftArrowEffect>("LeftArrowEffect");
  r.add<RightArrowEffect>("RightArrowEffect");
  r.add<s1_Drag1>("s1_Drag1");
  r.add<scene1>("scene1");
  r.add<scene4>("scene4");
}

}  // namespace dtd
