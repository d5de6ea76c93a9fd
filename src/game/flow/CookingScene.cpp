#include "game/flow/CookingScene.h"

#include <array>

#include "runtime/StepTable.h"

namespace dtd {
const std::array<StepEntry<CookingScene>, 2> CookingScene::kSteps = {{
    {"particles", &CookingScene::particles},
    {"play", &CookingScene::play},
}};

void CookingScene::presentNext() {
  using enum EaseKind;
  particles();
  move("next").x(nextAt.x).y(nextAt.y).time(1).ease(easeOutBounce);
  scale("next").x(1.1f).y(1.1f).time(0.5f).ease(easeInBounce).loop(LoopKind::pingPong);
}

void CookingScene::particles() {
  playSound(celebrationSound);
  if (!celebrationParticles.empty()) playParticles(celebrationParticles);
}

void CookingScene::play() {
  playSound("click");
  if (nextScene >= 0) loadScene(nextScene);
}

}  // namespace dtd
