#include "game/menu/mainmenu.h"

#include <array>

#include "game/ads/MobAdsNetwork.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr float kFullBar = 9.6f;
constexpr float kBarGrowth = 1.5f;  // world units per second

}  // namespace

const std::array<StepEntry<mainmenu>, 13> mainmenu::kSteps = {{
    {"step", &mainmenu::step},     {"step1", &mainmenu::step1},
    {"step2", &mainmenu::step2},   {"step3", &mainmenu::step3},
    {"step4", &mainmenu::step4},   {"cd1", &mainmenu::cd1},
    {"cd2", &mainmenu::cd2},       {"play", &mainmenu::play},
    {"rate", &mainmenu::rate},     {"PrivacyPolicy", &mainmenu::PrivacyPolicy},
    {"CloseBtn", &mainmenu::CloseBtn}, {"no", &mainmenu::no},
    {"yes", &mainmenu::yes},
}};

void mainmenu::start() {
  runtime().device().setFullScreen(false);
  check = true;
  playSound("bgsound");
  runtime().need<Sprite>("scooter").tint = kHidden;
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) {
    if (!ads->initialized) ads->InitializeAds();
    ads->showBanner();
  }
  step();
}

void mainmenu::update() {
  SceneController::update();
  move("cloud1").x(6).y(2.0043f).speed(1).ease(linear).then("cd1");
  move("cloud2").x(6).y(2.0043f).speed(1).ease(linear).then("cd2");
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
      isOk = false;
      loadScene(1);
    }
  }
}

void mainmenu::step() {
  move("text").x(1.9376f).y(0.2383f).time(1).ease(easeInOutElastic).then("step1");
  scale("text").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
}

void mainmenu::step1() { move("man1").x(-3.1829f).y(-1.1936f).time(1).ease(linear).then("step2"); }

void mainmenu::step2() {
  move("play").x(-1.9446f).y(-0.5524f).time(1).ease(easeOutElastic).then("step3");
  scale("play").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
  rotate("play").z(-1080).time(5).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
}

void mainmenu::step3() {
  move("rate").x(1.9946f).y(-2.3503f).time(1).ease(easeOutElastic).then("step4");
  scale("rate").x(1.1f).y(1.1f).time(0.5f).ease(easeOutElastic).loop(LoopKind::pingPong);
  rotate("rate").z(1080).time(5).delay(0.1f).ease(easeOutElastic).loop(LoopKind::loop);
}

void mainmenu::step4() {
  show("scooter");
  scale("scooter").x(0.8f).y(0.8f).time(2).ease(linear).loop(LoopKind::none);
}

void mainmenu::cd1() { find("cloud1").setLocalPosition({-6, 2.0043f, 0}); }
void mainmenu::cd2() { find("cloud2").setLocalPosition({-6, 2.0043f, 0}); }

void mainmenu::menuTappable(bool on) {
  setTappable("play", on);
  setTappable("rate", on);
  setTappable("PrivacyPolicies", on);
}

void mainmenu::play() {
  check = false;
  playSound("click");
  menuTappable(false);
  isOk = true;
}

void mainmenu::rate() {
  playSound("click");
  runtime().openLink(RateLink);
}

void mainmenu::PrivacyPolicy() {
  setActive(Policy, true);
  setActive(CloseBtns, true);
  check = false;
  menuTappable(false);
}

void mainmenu::CloseBtn() {
  setActive(Policy, false);
  setActive(CloseBtns, false);
  menuTappable(true);
  check = true;
}

void mainmenu::no() {
  check = true;
  playSound("click");
  move("pop").x(10.6f).y(0).time(1.5f).delay(0).ease(easeOutElastic);
  menuTappable(true);
}

void mainmenu::yes() {
  playSound("click");
  runtime().quit();
}

}  // namespace dtd
