/*
 * Supplies the sauce and cheese work for a belt that TwoStationBelt runs. kBelt hands that base
 * its step names, stops and arrows, and steps() defines the work at each station, which ends by
 * naming the step that takes the pizza on. Sauce and cheese are attached to the pizza so that they
 * ride along with it. The hooks at the end count the cheese used and put the stations' animated
 * objects away.
 */
#include "scenes/scene4/scene4.h"

#include "runtime/objects/StepTable.h"

namespace dtd {
namespace {

using enum EaseKind;

// steps() defines firstWork and secondWork; they must hand on to toSecond, step3, and rideOff,
// step7, or the pizza stays at the station.
const TwoStationBelt::Layout kBelt{
    .steps = {.rideIn = "pizzaMove1", .atFirst = "step1", .tapFirst = "handle1", .firstWork = "step2",
              .toSecond = "step3", .atSecond = "step4", .tapSecond = "handle2", .secondWork = "step5",
              .rideOff = "step7", .off = "step8", .buttonsUp = "btnTrue", .next = "next", .nextShown = "next2"},
    .firstArrow = "Arrow1",
    .secondArrow = "Arrow2",
    .firstStop = {-5.3935f, -2.0387f},
    .secondStop = {5.6371f, -2.0387f},
    .toSecondDelay = 0,
    .shakeLow = {4.657f, 0.424f},
    .shakeHigh = {6.33f, 0.937f}};

}  // namespace

scene4::scene4() : NamedSteps(kBelt) {}

void scene4::steps(StepCall& table) {
  // the sauce station
  table.step("step2", [&] {
    show("kan1");
    playAnim("kan1");
    scale(named("ketchup", counter)).x(1).y(1).time(1).delay(0.3f).ease(linear).then("step3");
    attachTo(named("ketchup", counter), named("p", counter));
  });
  // the cheese station
  table.step("step5", [&] {
    playAnim("an1");
    show("an1");  // the grated cheese falls only while the grater runs
    scale("cb").x(1 - ccb1).y(1 - ccb1).time(1).ease(linear).then("step6");
  });
  table.step("step6", [&] {
    // Two cheese pieces per pizza: counter 1 takes 1 and 2, counter 4 takes 7 and 8.
    mk1 = 2 * counter - 1;
    mk2 = 2 * counter;
    scale(named("chees", mk1)).x(1).y(1).time(0.3f).ease(linear);
    scale(named("chees", mk2)).x(1).y(1).time(0.3f).ease(linear);
    move(named("chees", mk1)).x(5.402f).y(-1.8449f).time(0.3f).ease(linear);
    // The longest of the four tweens, at 0.35 s, carries the chain on, so the others are done by
    // then.
    move(named("chees", mk2)).x(5.8652f).y(-2.0095f).time(0.35f).ease(linear).then("step7");
    attachTo(named("chees", mk1), named("p", counter));
    attachTo(named("chees", mk2), named("p", counter));
  });
}

void scene4::names(SceneNames& table) const {
  TwoStationBelt::names(table);
  table.names({"kan1", "an1", "cb"});
  table.numbered("ketchup", 1, 4);
  table.numbered("chees", 1, 8);
  table.setPieces({"sauceStation", "cheeseStation"});
}

void scene4::start() {
  setTappable("hu1", false);
  setTappable("hu2", false);
  mk2 = 2;
  ccb1 = 0;
  counter = 0;
  mk1 = 2;
  call("pizzaMove1");
}

// With one call per pizza the block shrinks to 0.8, 0.6, 0.4 and 0.2, so some is left at the end.
void scene4::pizzaCounted() { ccb1 += 0.2f; }

void scene4::leavingFirst() {
  hide("kan1");
  stopAnim("kan1");
}

void scene4::leavingSecond() {
  stopAnim("an1");
  hide("an1");
}

}  // namespace dtd
