#include "scenes/scene4/scene4.h"

#include <array>

#include "runtime/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

}  // namespace

const std::array<StepEntry<scene4>, 14> scene4::kSteps = {{
    {"pizzaMove1", &scene4::pizzaMove1},
    {"step1", &scene4::step1},
    {"handle1", &scene4::handle1},
    {"step2", &scene4::step2},
    {"step3", &scene4::step3},
    {"step4", &scene4::step4},
    {"handle2", &scene4::handle2},
    {"step5", &scene4::step5},
    {"step6", &scene4::step6},
    {"step7", &scene4::step7},
    {"step8", &scene4::step8},
    {"btnTrue", &scene4::btnTrue},
    {"next", &scene4::next},
    {"next2", &scene4::next2},
}};

void scene4::start() {
  setTappable("hu1", false);
  setTappable("hu2", false);
  mk2 = 2;
  ccb1 = 0;
  counter = 0;
  mk1 = 2;
  pizzaMove1();
}

void scene4::pizzaMove1() {
  counter += 1;
  ccb1 += 0.2f;
  if (counter > 4) {
    next();
    return;
  }
  playAnim("belt");
  move(named("p", counter)).x(-5.3935f).y(-2.0387f).time(1).ease(linear).then("step1");
}

void scene4::step1() {
  stopAnim("belt");
  show("Arrow1");
  setTappable("hu1", true);
}

void scene4::handle1() {
  hide("Arrow1");
  setTappable("hu1", false);
  playSound("click");
  hide("hu1");
  show("hd1");
  step2();
}

void scene4::step2() {
  show("kan1");
  playAnim("kan1");
  scale(named("ketchup", counter)).x(1).y(1).time(1).delay(0.3f).ease(linear).then("step3");
  attachTo(named("ketchup", counter), named("p", counter));
}

void scene4::step3() {
  hide("kan1");
  stopAnim("kan1");
  if (counter > 4) return;
  playAnim("belt");
  move(named("p", counter)).x(5.6371f).y(-2.0387f).time(1.98f).ease(linear);
  move("SceneCamera").x(4.8f).y(0).time(2).ease(linear).then("step4");
}

void scene4::step4() {
  stopAnim("belt");
  show("Arrow2");
  setTappable("hu2", true);
}

void scene4::handle2() {
  hide("Arrow2");
  setTappable("hu2", false);
  playSound("click");
  hide("hu2");
  show("hd2");
  resumeTweens("cs");
  const float jx = random(4.657f, 6.33f);
  const float jy = random(0.424f, 0.937f);
  move("cs").x(jx).y(jy).time(0.1f).ease(easeInElastic).loop(LoopKind::loop);
  step5();
}

void scene4::step5() {
  playAnim("an1");
  show("an1");  // the grated cheese falls only while the grater runs
  scale("cb").x(1 - ccb1).y(1 - ccb1).time(1).ease(linear).then("step6");
}

void scene4::step6() {
  mk1 = 2 * counter - 1;
  mk2 = 2 * counter;
  scale(named("chees", mk1)).x(1).y(1).time(0.3f).ease(linear);
  scale(named("chees", mk2)).x(1).y(1).time(0.3f).ease(linear);
  move(named("chees", mk1)).x(5.402f).y(-1.8449f).time(0.3f).ease(linear);
  move(named("chees", mk2)).x(5.8652f).y(-2.0095f).time(0.35f).ease(linear).then("step7");
  attachTo(named("chees", mk1), named("p", counter));
  attachTo(named("chees", mk2), named("p", counter));
}

void scene4::step7() {
  pauseTweens("cs");
  stopAnim("an1");
  hide("an1");
  if (counter > 4) return;
  playAnim("belt");
  move(named("p", counter)).x(11.41f).y(-2.0387f).time(1).delay(0.5f).ease(linear).then("step8");
}

void scene4::step8() {
  stopAnim("belt");
  btnTrue();
  if (counter > 3) {
    next();
    return;
  }
  move("SceneCamera").x(-4.8f).y(0).time(2).delay(0.5f).ease(linear);
  after(2.7, "pizzaMove1");
}

void scene4::btnTrue() {
  hide("hd1");
  hide("hd2");
  show("hu1");
  show("hu2");
}

void scene4::next() {
  log(" Next Btn comes in scene ");
  next2();
}

void scene4::next2() { presentNext(); }

}  // namespace dtd
