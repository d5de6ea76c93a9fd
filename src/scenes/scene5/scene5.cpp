#include "scenes/scene5/scene5.h"

#include <array>

#include "runtime/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr float kRail = 1.284f;


}  // namespace

const std::array<StepEntry<scene5>, 27> scene5::kSteps = {{
    {"step", &scene5::step},           {"rack1True", &scene5::rack1True}, {"rack1Btn", &scene5::rack1Btn},
    {"step1", &scene5::step1},         {"step2", &scene5::step2},         {"step3", &scene5::step3},
    {"rack2True", &scene5::rack2True}, {"rack2Btn", &scene5::rack2Btn},   {"step4", &scene5::step4},
    {"step5", &scene5::step5},         {"step6", &scene5::step6},         {"rack3True", &scene5::rack3True},
    {"rack3Btn", &scene5::rack3Btn},   {"step7", &scene5::step7},         {"step8", &scene5::step8},
    {"step9", &scene5::step9},         {"step10", &scene5::step10},       {"step11", &scene5::step11},
    {"step12", &scene5::step12},       {"step13", &scene5::step13},       {"backOrder", &scene5::backOrder},
    {"setOrder", &scene5::setOrder},   {"rack1Order", &scene5::rack1Order}, {"rack2Order", &scene5::rack2Order},
    {"rack3Order", &scene5::rack3Order}, {"next", &scene5::next},
}};

void scene5::start() {
  setTappable("rack1", false);
  setTappable("rack2", false);
  setTappable("rack3", false);
  step();
}

void scene5::step() { move("liver1").x(-0.98f).y(kRail).time(1).delay(0.5f).ease(linear).then("rack1True"); }

void scene5::rack1True() {
  show("Arrow1");
  setTappable("rack1", true);
}

void scene5::rack1Btn() {
  playSound("click");
  hide("Arrow1");
  setTappable("rack1", false);
  step1();
}

void scene5::step1() {
  rotate("liver2").z(-162).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step2");
}

void scene5::step2() {
  attachTo("rack1", "liver2");
  backOrder();
  rotate("liver2").z(10).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step3");
}

void scene5::step3() {
  detach("rack1");
  setOrder();
  move("rack1").x(0.44f).y(-1.59f).time(1).delay(0.3f).ease(linear).then("rack2True");
}

void scene5::rack2True() {
  show("Arrow2");
  setTappable("rack2", true);
}

void scene5::rack2Btn() {
  playSound("click");
  hide("Arrow2");
  setTappable("rack2", false);
  step4();
}

void scene5::step4() {
  rack1Order();
  rotate("liver2").z(-118).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step5");
}

void scene5::step5() {
  attachTo("rack2", "liver2");
  backOrder();
  rotate("liver2").z(25).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step6");
}

void scene5::step6() {
  detach("rack2");
  setOrder();
  move("rack2").x(0.44f).y(-1.4f).time(1).delay(0.5f).ease(linear).then("rack3True");
}

void scene5::rack3True() {
  show("Arrow3");
  setTappable("rack3", true);
}

void scene5::rack3Btn() {
  playSound("click");
  hide("Arrow3");
  setTappable("rack3", false);
  step7();
}

void scene5::step7() {
  rack2Order();
  move("liver1").x(-2.61f).y(kRail).time(1).delay(0.5f).ease(linear).then("step8");
}

void scene5::step8() {
  rotate("liver2").z(-58).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step9");
}

void scene5::step9() {
  attachTo("rack3", "liver2");
  backOrder();
  rotate("liver2").z(25).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step10");
}

void scene5::step10() { move("liver1").x(-0.98f).y(kRail).time(1).delay(0.5f).ease(linear).then("step11"); }

void scene5::step11() {
  detach("rack3");
  setOrder();
  move("rack3").x(0.44f).y(-1.4f).time(1).delay(0.5f).ease(linear).then("step12");
}

void scene5::step12() {
  rack3Order();
  move("liver1").x(8.5f).y(kRail).time(1).delay(0.5f).ease(linear).then("step13");
}

void scene5::step13() {
  log(" Next btn comes in scene ");
  next();
}

void scene5::backOrder() {
  setOrder("tub", 2);
  setOrder("tubf", 5);
  setOrder("water", 4);
}

void scene5::setOrder() {
  setOrder("tub", 2);
  setOrder("tubf", 30);
  setOrder("water", 28);
}

void scene5::sendBack(std::string_view rack, std::string_view second, std::string_view pieces) {
  setOrder(rack, 1);
  setOrder(second, 1);
  for (int n = 1; n <= 4; ++n) setOrder(named(pieces, n), 1);
}

void scene5::rack1Order() { sendBack("rack1", "rf1", "laal"); }
void scene5::rack2Order() { sendBack("rack2", "rf2", "shimla"); }
void scene5::rack3Order() { sendBack("rack3", "rf3", "tomato"); }

void scene5::next() {
  presentNext();
  move("tomato").x(nextAt.x + 1.9f).y(nextAt.y).time(1).ease(easeOutBounce);
}

}  // namespace dtd
