#include "game/flow/CookingScene.h"

#include "runtime/StepTable.h"

namespace dtd {

void CookingScene::steps(StepCall& table) {
  // Plays the celebration sound, then its particles where the scene has them.
  table.step("particles", [&] {
    playSound(celebrationSound);
    if (!celebrationParticles.empty()) playParticles(celebrationParticles);
  });
  // Bound to the Next button: the click, then the next scene.
  table.step("play", [&] {
    playSound("click");
    if (nextScene >= 0) loadScene(nextScene);
  });
}

void CookingScene::presentNext() {
  using enum EaseKind;
  call("particles");
  move("next").x(nextAt.x).y(nextAt.y).time(1).ease(easeOutBounce);
  scale("next").x(1.1f).y(1.1f).time(0.5f).ease(easeInBounce).loop(LoopKind::pingPong);
}

}  // namespace dtd
