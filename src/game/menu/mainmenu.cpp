/*
 * Runs the menu as named steps plus a per-frame update. start launches a chain of intro tweens in
 * which each move names the step that follows it, and button taps enter the same step table. Two
 * flags link steps and update: check lets the back key bring in the exit dialog, and isOk makes
 * update fill the loading bar and then load the scene.
 */
#include "game/menu/mainmenu.h"

#include "game/ads/MobAdsNetwork.h"
#include "game/flow/BuildIndex.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/Sprite.h"
#include "runtime/objects/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

// A bar starting at zero width fills in 9.6 / 1.5 = 6.4 seconds.
constexpr float kFullBar = 9.6f;
constexpr float kBarGrowth = 1.5f;  // world units per second

}  // namespace

void mainmenu::steps(StepCall& table) {
  // Only the move carries the chain on to the next step; the looping scale names no follower and
  // runs beside it.
  table.step("step", [&] {
    move("text").x(1.9376f).y(0.2383f).time(1).ease(easeInOutElastic).then("step1");
    scale("text").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
  });
  table.step("step1", [&] { move("man1").x(-3.1829f).y(-1.1936f).time(1).ease(linear).then("step2"); });
  table.step("step2", [&] {
    move("play").x(-1.9446f).y(-0.5524f).time(1).ease(easeOutElastic).then("step3");
    scale("play").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("play").z(-1080).time(5).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
  });
  table.step("step3", [&] {
    move("rate").x(1.9946f).y(-2.3503f).time(1).ease(easeOutElastic).then("step4");
    scale("rate").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
    rotate("rate").z(1080).time(5).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
  });
  table.step("step4", [&] {
    // start hid the scooter through its tint, so it stays unseen until the chain gets here.
    show("scooter");
    scale("scooter").x(0.8f).y(0.8f).time(2).ease(linear).loop(LoopKind::none);
  });
  // Puts the cloud back at the left end once its move has reached x = 6; the move issued in update
  // then carries it across again.
  table.step("cd1", [&] { find("cloud1").setLocalPosition({-6, 2.0043f, 0}); });
  table.step("cd2", [&] { find("cloud2").setLocalPosition({-6, 2.0043f, 0}); });
  // Locks the back key and the menu buttons before the bar starts, so neither the dialog nor a
  // second tap can interrupt loading.
  table.step("play", [&] {
    check = false;
    playSound("click");
    menuTappable(false);
    isOk = true;
  });
  table.step("rate", [&] {
    playSound("click");
    runtime().openLink(RateLink);
  });
  table.step("PrivacyPolicy", [&] {
    setActive(Policy, true);
    setActive(CloseBtns, true);
    check = false;
    menuTappable(false);
  });
  // Undoes what the PrivacyPolicy step did, giving back both the buttons and the back key.
  table.step("CloseBtn", [&] {
    setActive(Policy, false);
    setActive(CloseBtns, false);
    menuTappable(true);
    check = true;
  });
  table.step("no", [&] {
    check = true;
    playSound("click");
    move("pop").x(10.6f).y(0).time(1.5f).delay(0).ease(easeOutElastic);
    menuTappable(true);
  });
  table.step("yes", [&] {
    playSound("click");
    runtime().quit();
  });
}

void mainmenu::names(SceneNames& table) const {
  table.names({"bgsound", "scooter", "text", "man1", "play", "rate", "PrivacyPolicies", "pop", "cloud1", "cloud2",
               "click", Policy, CloseBtns, FillingBar, LoadingBg});
  // The object comes first and the step it runs second; the two can differ, as with
  // PrivacyPolicies and PrivacyPolicy.
  table.button("play", "play");
  table.button("rate", "rate");
  table.button("PrivacyPolicies", "PrivacyPolicy");
  table.button(CloseBtns, "CloseBtn");
  table.button("no", "no");
  table.button("yes", "yes");
  table.setPieces({"SceneCamera"});
}

void mainmenu::start() {
  runtime().device().setFullScreen(false);
  check = true;
  playSound("bgsound");
  runtime().need<Sprite>("scooter").tint = kHidden;
  // There may be no ad manager, and one that is already initialized only has its banner shown.
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) {
    if (!ads->initialized()) ads->InitializeAds();
    ads->showBanner();
  }
  call("step");
}

void mainmenu::update() {
  SceneController::update();
  move("cloud1").x(6).y(2.0043f).speed(1).ease(linear).then("cd1");
  move("cloud2").x(6).y(2.0043f).speed(1).ease(linear).then("cd2");
  // Clearing check keeps further back presses from restarting the slide; the "no" step sets it
  // again.
  if (check && runtime().backPressed()) {
    check = false;
    move("pop").x(0).y(0).time(1.5f).delay(0).ease(easeOutElastic);
    menuTappable(false);
  }
  if (isOk) {
    setActive(LoadingBg, true);
    Sprite& bar = runtime().need<Sprite>(FillingBar);
    if (bar.size.x < kFullBar) {
      bar.size.x += kBarGrowth * static_cast<float>(runtime().frameDuration());
    } else {
      // Cleared before the load, so the scene is requested once.
      isOk = false;
      loadScene(build::kFirstScene);
    }
  }
}

void mainmenu::menuTappable(bool on) {
  setTappable("play", on);
  setTappable("rate", on);
  setTappable("PrivacyPolicies", on);
}

}  // namespace dtd
