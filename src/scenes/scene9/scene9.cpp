/*
 * Plays a timed ending as named steps: start locks the three buttons and calls "step", and from
 * there tweens, a timer and direct calls name the step that follows. The ride branches in two, a
 * 3.5 s timer to "pause" and the end of the camera move to "next", so the hand-over and the card
 * overlap. The buttons then arrive one after another until "ssf" unlocks them for taps. Step and
 * object names are plain strings, so a rename has to be made everywhere the name is used.
 */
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
    // The delay puts "next" at 1 + 3.5 = 4.5 s, one second after "pause" has begun the hand-over.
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
    // The tyre loops have no end of their own, so they are halted here, just as the bike's 3.5 s
    // move ends.
    pauseTweens("tyre1");
    pauseTweens("tyre2");
    stopParticles("Steam");
    handOver();
  });
  table.step("next", [&] { call("next11"); });
  table.step("next11", [&] {
    call("particles");
    // Only the move carries the chain on; the scale and the spin keep looping, so no step may wait
    // for them. Three moves of 1 s each bring "ssf" about 3 s after this step begins.
    move("replay").x(7.9243f).y(1.2056f).time(1).ease(easeOutBounce).then("move2");
    scale("replay").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("replay").z(1080).time(4).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
    showCard();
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
  // The object home1 runs the step "home"; the other two buttons share their step's name.
  table.button("home1", "home");
  table.button("rateUs", "rateUs");
  table.names({"door", "customer", "customerHands", "thanks", "result", "stamp", "loadCount", "loadCountText"});
  // These ranges match the loops in handOver and showCard, which build the same numbered names.
  table.numbered("stack", 1, 4);
  table.numbered("star", 1, 3);
}

void scene9::handOver() {
  scale("door").x(0.15f).time(0.2f).ease(easeOutQuad);
  fade("customer").alpha(1).time(0.15f).delay(0.1f).ease(linear);
  scale("customer").x(1).y(1).time(0.2f).delay(0.1f).ease(easeOutQuad);
  fade("customerHands").alpha(1).time(0.1f).delay(0.3f).ease(linear);
  // the top box first, each into her hands and on into the house
  for (int n = 4; n >= 1; --n) {
    const std::string box = named("stack", n);
    // Starts are 0.1 s apart: box 4 at 0.22 s, box 1 at 0.52 s.
    const float at = 0.22f + 0.1f * static_cast<float>(4 - n);
    move(box).x(0.95f).y(0.15f).time(0.28f).delay(at).ease(easeInOutQuad);
    scale(box).x(0.7f).y(0.7f).time(0.28f).delay(at).ease(easeInOutQuad);
    // Waits out the 0.28 s of the first shrink, so that the two never drive one scale together.
    // Box 1 is gone at 0.52 + 0.28 + 0.15 = 0.95 s.
    scale(box).x(0.45f).y(0.45f).time(0.15f).delay(at + 0.28f).ease(easeInQuad);
    fade(box).alpha(0).time(0.15f).delay(at + 0.28f).ease(easeInQuad);
  }
  fade("customerHands").alpha(0).time(0.15f).delay(0.9f).ease(linear);
  for (const char* count : {"loadCount", "loadCountText"}) fade(count).alpha(0).time(0.2f).delay(0.8f).ease(linear);
  scale("customer").x(0.9f).y(0.9f).time(0.2f).delay(1.0f).ease(easeInQuad);
  fade("customer").alpha(0).time(0.2f).delay(1.0f).ease(easeInQuad);
  // Starts last and ends at 1.35 s, after the customer has faded out at 1.2 s.
  scale("door").x(1).time(0.2f).delay(1.15f).ease(easeInQuad);
  scale("thanks").x(1).y(1).time(0.25f).delay(0.95f).ease(easeOutBack);
}

void scene9::showCard() {
  scale("result").x(1).y(1).time(0.3f).ease(easeOutBack);
  for (int i = 1; i <= 3; ++i) {
    // Stars start at 0.5, 0.75 and 1.0 s; the last stops turning at 1.3 s, just before the stamp
    // at 1.4 s.
    const float at = 0.5f + 0.25f * static_cast<float>(i - 1);
    scale(named("star", i)).x(1).y(1).time(0.25f).delay(at).ease(easeOutBack);
    rotate(named("star", i)).z(144).time(0.3f).delay(at).ease(easeOutQuad);
  }
  // Set at once, while the tweens below wait 1.4 s, so the stamp shrinks from 2.2 to 1 as it
  // appears.
  find("stamp").setLocalScale({2.2f, 2.2f, 1});
  fade("stamp").alpha(1).time(0.1f).delay(1.4f).ease(linear);
  scale("stamp").x(1).y(1).time(0.35f).delay(1.4f).ease(easeOutBounce);
}

void scene9::start() {
  setTappable("replay", false);
  setTappable("home1", false);
  setTappable("rateUs", false);
  call("step");
}

}  // namespace dtd
