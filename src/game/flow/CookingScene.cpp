#include "game/flow/CookingScene.h"

#include <array>

#include "runtime/StepTable.h"

namespace dtd {
namespace {

const std::array<StepEntry<CookingScene>, 2> kClosingSteps = {{
    {"particles", &CookingScene::particles},
    {"play", &CookingScene::play},
}};

}  // namespace

bool CookingScene::runStep(std::string_view name) { return runStepFrom<CookingScene>(*this, kClosingSteps, name); }

void CookingScene::presentNext() {
  using enum EaseKind;
  particles();
  move("next").x(row_.nextAt.x).y(row_.nextAt.y).time(1).ease(easeOutBounce);
  scale("next").x(1.1f).y(1.1f).time(0.5f).ease(easeInBounce).loop(LoopKind::pingPong);
}

void CookingScene::particles() {
  playSound(row_.sound);
  if (!row_.particles.empty()) playParticles(row_.particles);
}

void CookingScene::play() {
  playSound("click");
  if (row_.loads >= 0) loadScene(row_.loads);
}

}  // namespace dtd
