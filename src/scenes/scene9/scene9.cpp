#include "scenes/scene9/scene9.h"

#include "game/flow/BuildIndex.h"
#include "game/interaction/effects/ButtonEffect.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

}  // namespace

void scene9::steps(StepCall& table) {
  table.step("step", [&] {
    move("SceneCamera").x(4.8f).y(0).time(3.5f).delay(1).ease(linear).then("next");
    move("bike").x(3.1079f).y(-1.5573f).time(3.5f).ease(linear);
    rotate("tyre1").z(-1080).speed(360).ease(linear).loop(LoopKind::loop);
    rotate("tyre2").z(-1080).speed(360).ease(linear).loop(LoopKind::loop);
    attach<ButtonEffect>("hair");
    playParticles("Steam");
    after(3.5, "pause");
  });
  table.step("pause", [&] {
    stopTweens("hair");
    pauseTweens("tyre1");
    pauseTweens("tyre2");
    stopParticles("Steam");
  });
  table.step("next", [&] { call("next11"); });
  table.step("next11", [&] {
    call("particles");
    move("replay").x(7.9243f).y(1.2056f).time(1).ease(easeOutBounce).then("move2");
    scale("replay").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("replay").z(1080).time(4).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
  });
  table.step("particles", [&] {
    playSound("yeee");
    playParticles("pr1");
    playParticles("pr2");
  });
  table.step("move2", [&] {
    move("home1").x(7.9245f).y(-0.34f).time(1).ease(easeOutBounce).then("move3");
    scale("home1").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("home1").z(1080).time(4).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
  });
  table.step("move3", [&] {
    move("rateUs").x(7.9245f).y(-1.98f).time(1).ease(easeOutBounce).then("ssf");
    scale("rateUs").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("rateUs").z(-1080).time(4).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
  });
  table.step("ssf", [&] {
    setTappable("replay", true);
    setTappable("home1", true);
    setTappable("rateUs", true);
  });
  table.step("replay", [&] {
    playSound("click");
    loadScene(build::kFirstScene);
  });
  table.step("home", [&] {
    playSound("click");
    loadScene(build::kMainMenu);
  });
  table.step("rateUs", [&] {
    playSound("click");
    runtime().openLink(RateLink);
  });
}

void scene9::names(SceneNames& table) const {
  table.names({"SceneCamera", "bike", "tyre1", "tyre2", "hair", "Steam", "replay", "home1", "rateUs", "yeee", "pr1",
               "pr2", "click"});
  table.button("replay", "replay");
  table.button("home1", "home");
  table.button("rateUs", "rateUs");
}

void scene9::start() {
  setTappable("replay", false);
  setTappable("home1", false);
  setTappable("rateUs", false);
  call("step");
}

}  // namespace dtd
