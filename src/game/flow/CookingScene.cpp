/*
 * Runs the closing routine of a cooking scene and predicts, without loading anything, where its
 * Next button leads. The presenter calls the particles step and brings the button in; a tap then
 * runs play. Before a load, checkLoad has wayOf follow the button's bindings in order into a
 * TapWay and judges the last load in it. Celebration faults are only reported, while a Next that
 * leads nowhere or back here is refused.
 */
#include "game/flow/CookingScene.h"

#include "game/flow/BuildIndex.h"
#include "game/flow/NextScene.h"
#include "runtime/components/Button.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/run/SoundSource.h"
#include "runtime/objects/StepTable.h"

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
    // With -1 the step only clicks, which leaves the load to a scene selector bound to the same
    // button.
    if (nextScene >= 0) loadScene(nextScene);
  });
}

void CookingScene::names(SceneNames& table) const {
  table.names({"next", "click"});
  if (!celebrationSound.empty()) table.names({celebrationSound});
  if (!celebrationParticles.empty()) table.names({celebrationParticles});
  table.button("next", "play");
}

void CookingScene::presentNext() {
  using enum EaseKind;
  call("particles");
  // The move ends after 1 s, but the pulse starts with it and keeps looping between the current
  // scale and 1.1.
  move("next").x(nextAt.x).y(nextAt.y).time(1).ease(easeOutBounce);
  scale("next").x(1.1f).y(1.1f).time(0.5f).ease(easeInBounce).loop(LoopKind::pingPong);
}

TapWay CookingScene::wayOf(const SceneCheck& check, std::string_view button) const {
  return wayOf([&check](std::string_view name) { return check.find(name); }, button);
}

TapWay CookingScene::wayOf(const FindObject& find, std::string_view button) const {
  TapWay way;
  const Object* o = find(button);
  const Button* b = o ? o->get<Button>() : nullptr;
  // No button means no bindings to follow, so the answer is what play alone would load, or an
  // empty way when nextScene is negative.
  if (!b) {
    if (nextScene >= 0) way.loads.push_back(nextScene);
    return way;
  }
  for (const Binding& binding : b->onTap) {
    if (NextScene::boundBy(binding, find)) {
      // The selector's target goes into stores, while loads gets the loading screen: argument 21
      // gives stores 0, arg 21 and loads {10}. The argument can be read here because boundBy
      // returns null for a binding without one.
      way.stores = NextScene::stored(*binding.arg);
      way.arg = *binding.arg;
      way.loads.push_back(build::kLoadingScreen);
    } else if (binding.step == "play" && find(binding.object) == &object() && nextScene >= 0) {
      way.loads.push_back(nextScene);
    }
  }
  return way;
}

void CookingScene::checkLoad(SceneCheck& check) const {
  SceneController::checkLoad(check);
  const std::string type(typeName());
  const Object& self = object();
  if (celebrationSound.empty()) check.report(self, type + ".celebrationSound", "empty; the celebration plays a sound");
  else if (const Object* o = check.find(celebrationSound); !o || !o->get<SoundSource>())
    check.report(self, type + ".celebrationSound", "no object " + quote(celebrationSound) + " with a SoundSource");
  if (!celebrationParticles.empty())
    if (const Object* o = check.find(celebrationParticles); !o || !o->get<ParticleSystem>())
      check.report(self, type + ".celebrationParticles",
                   "no object " + quote(celebrationParticles) + " with a ParticleSystem");

  const std::string field = type + ".nextScene";
  const int here = check.buildIndex();
  // The value -1 passes, since a selector may do the loading instead; an unlisted index ends the
  // check before the route is followed.
  if (nextScene != -1 && !check.listed(nextScene)) {
    check.refuse(self, field, "build index " + std::to_string(nextScene) + " is not in the build list");
    return;
  }
  // With nextScene 5 and a selector storing 7 bound after play, loads is {5, 10}, so leadsTo gives
  // 10 and stores 7 is what gets compared with this scene.
  const TapWay way = wayOf(check, "next");
  if (way.leadsTo() < 0)
    check.refuse(self, field,
                 std::to_string(nextScene) + " (none), and the Next button \"next\" stores no scene: Next would load "
                 "nothing");
  else if (way.leadsTo() == here)
    check.refuse(self, field, std::to_string(here) + " is this scene's own build index: Next would load it again");
  else if (way.leadsTo() == build::kLoadingScreen && way.stores == here)
    check.refuse(
        *check.find("next"), "Button.onTap",
        "NextsceneCalling " + std::to_string(way.arg) + ": Next would have the loading screen open this scene again");
}

}  // namespace dtd
