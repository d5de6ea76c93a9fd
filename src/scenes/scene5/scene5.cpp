/*
 * Puts three racks into the tub, one tap for each, as a chain of named steps. For each rack liver2
 * swings over, the rack is attached to it and swung back, then detached and moved into the water
 * by its own tween. attachTo and detach decide what moves the rack, while carry() and letGo() only
 * tell CraneArm when to keep the arm pointing at it. The order steps change how the tub's front
 * and water are layered against the racks.
 */
#include "scenes/scene5/scene5.h"

#include "runtime/objects/StepTable.h"
#include "scenes/scene5/CraneArm.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr float kRail = 1.284f;
// The way into the tomato variant stands above Next, far enough that the two never touch while they pulse.
constexpr float kTomatoAboveNext = 1.15f;

}  // namespace

void scene5::steps(StepCall& table) {
  table.step("step", [&] { move("liver1").x(-0.98f).y(kRail).time(1).delay(0.5f).ease(linear).then("rack1True"); });
  table.step("rack1True", [&] {
    show("Arrow1");
    setTappable("rack1", true);
  });
  table.step("rack1Btn", [&] {
    playSound("click");
    hide("Arrow1");
    // Off again, so a second tap cannot start another swing.
    setTappable("rack1", false);
    call("step1");
  });
  table.step("step1", [&] {
    rotate("liver2").z(-162).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step2");
  });
  table.step("step2", [&] {
    attachTo("rack1", "liver2");
    // The arm follows the rack from here until rack2True, through both the swing and the lowering.
    carry("rack1");
    call("backOrder");
    rotate("liver2").z(10).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step3");
  });
  table.step("step3", [&] {
    // Detached before the move, so that liver2 no longer carries the rack; the arm still follows
    // it until letGo().
    detach("rack1");
    call("setOrder");
    move("rack1").x(0.44f).y(-1.59f).time(1).delay(0.3f).ease(linear).then("rack2True");
  });
  table.step("rack2True", [&] {
    letGo();
    show("Arrow2");
    setTappable("rack2", true);
  });
  table.step("rack2Btn", [&] {
    playSound("click");
    hide("Arrow2");
    setTappable("rack2", false);
    call("step4");
  });
  table.step("step4", [&] {
    // Has to come before step5 runs backOrder: with the tub's front down at 5, a rack1 left at a
    // higher order would be drawn over it.
    call("rack1Order");
    rotate("liver2").z(-118).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step5");
  });
  table.step("step5", [&] {
    attachTo("rack2", "liver2");
    carry("rack2");
    call("backOrder");
    rotate("liver2").z(25).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step6");
  });
  table.step("step6", [&] {
    detach("rack2");
    call("setOrder");
    move("rack2").x(0.44f).y(-1.4f).time(1).delay(0.5f).ease(linear).then("rack3True");
  });
  table.step("rack3True", [&] {
    letGo();
    show("Arrow3");
    setTappable("rack3", true);
  });
  table.step("rack3Btn", [&] {
    playSound("click");
    hide("Arrow3");
    setTappable("rack3", false);
    call("step7");
  });
  table.step("step7", [&] {
    call("rack2Order");
    // The crane goes along the rail to fetch rack 3; step10 brings it back to -0.98, where the
    // racks are set down.
    move("liver1").x(-2.61f).y(kRail).time(1).delay(0.5f).ease(linear).then("step8");
  });
  table.step("step8", [&] {
    rotate("liver2").z(-58).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step9");
  });
  table.step("step9", [&] {
    attachTo("rack3", "liver2");
    carry("rack3");
    call("backOrder");
    rotate("liver2").z(25).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step10");
  });
  table.step("step10", [&] { move("liver1").x(-0.98f).y(kRail).time(1).delay(0.5f).ease(linear).then("step11"); });
  table.step("step11", [&] {
    detach("rack3");
    call("setOrder");
    move("rack3").x(0.44f).y(-1.4f).time(1).delay(0.5f).ease(linear).then("step12");
  });
  table.step("step12", [&] {
    letGo();
    call("rack3Order");
    move("liver1").x(8.5f).y(kRail).time(1).delay(0.5f).ease(linear).then("step13");
  });
  table.step("step13", [&] {
    log(" Next btn comes in scene ");
    call("next");
  });
  // While a rack hangs on the arm: it is drawn in front of the tub.
  table.step("backOrder", [&] {
    // A rack's own order must lie above 5 here and below 28 in setOrder for both layerings to
    // work.
    setOrder("tub", 2);
    setOrder("tubf", 5);
    setOrder("water", 4);
  });
  // Once a rack is put in: the tub's front and water are drawn over it.
  table.step("setOrder", [&] {
    setOrder("tub", 2);
    setOrder("tubf", 30);
    setOrder("water", 28);
  });
  // The racks already in the tub go behind the next one.
  table.step("rack1Order", [&] { sendBack("rack1", "rf1", "laal"); });
  table.step("rack2Order", [&] { sendBack("rack2", "rf2", "shimla"); });
  table.step("rack3Order", [&] { sendBack("rack3", "rf3", "tomato"); });
  // The closing routine; it also brings in the "tomato" button, the way into the tomato variant of scene 6, above
  // Next and pulsing with it.
  table.step("next", [&] {
    presentNext();
    // Measured from nextAt, so the gap of 1.15 stays if Next's place changes.
    move("tomato").x(nextAt.x).y(nextAt.y + kTomatoAboveNext).time(1).ease(easeOutBounce);
    scale("tomato").x(1.1f).y(1.1f).time(0.5f).ease(easeInBounce).loop(LoopKind::pingPong);
  });
}

void scene5::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"liver1", "liver2", "rack1", "rack2", "rack3", "rf1", "rf2", "rf3", "tub", "tubf", "water", "tomato",
               "Arrow1", "Arrow2", "Arrow3", "arm"});
  table.numbered("laal", 1, 4);
  table.numbered("shimla", 1, 4);
  // The pieces tomato1 to tomato4 go with rack3 and are separate from the button named tomato.
  table.numbered("tomato", 1, 4);
  table.button("rack1", "rack1Btn");
  table.button("rack2", "rack2Btn");
  table.button("rack3", "rack3Btn");
  table.setPieces({"SceneCamera"});
}

void scene5::start() {
  // Each rack waits for its own True step, which keeps them in the order 1, 2, 3.
  setTappable("rack1", false);
  setTappable("rack2", false);
  setTappable("rack3", false);
  call("step");
}

void scene5::carry(std::string_view rack) { find("arm").need<CraneArm>().carry(find(rack)); }

void scene5::letGo() { find("arm").need<CraneArm>().letGo(); }

// Order 1 lies below the tub's 2. The pieces run from 1 to 4, the range names() lists, so rack1
// takes laal1 to laal4 back with it.
void scene5::sendBack(std::string_view rack, std::string_view second, std::string_view pieces) {
  setOrder(rack, 1);
  setOrder(second, 1);
  for (int n = 1; n <= 4; ++n) setOrder(named(pieces, n), 1);
}

}  // namespace dtd
