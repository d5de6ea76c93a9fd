/*
 * Runs two rounds of six drags, with counter as the pizza in progress in both. In the first,
 * itemMove1 and cameraMove bring a pizza in and make it draggable, and the drop rule calls
 * itemMove1 again. cameraMove2 resets the counter and turns the camera, spriteChange swaps raw for
 * baked, and then doughDrag and plateMove1 alternate until the seventh count leads to next.
 */
#include "scenes/scene7/scene7.h"

#include "runtime/objects/StepTable.h"
#include "scenes/scene7/s7_Drag1.h"
#include "scenes/scene7/s7_Drag2.h"

namespace dtd {
namespace {

using enum EaseKind;

}  // namespace

void scene7::steps(StepCall& table) {
  table.step("itemMove1", [&] {
    counter += 1;
    if (counter > 6) {
      after(1, "cameraMove2");
      return;
    }
    playAnim("belt2");
    move(named("p", counter)).x(-4.4969f).y(-2.0648f).time(1).ease(linear).then("cameraMove");
  });
  table.step("cameraMove", [&] {
    stopAnim("belt2");
    show("Arrow7");
    log("Pizza " + std::to_string(counter) + " drag");
    attach<s7_Drag1>(named("p", counter));
  });
  table.step("cameraMove2", [&] {
    counter = 0;
    // The glow takes the same 1 s as the camera, so it is at its height when spriteChange swaps
    // the pizzas.
    move("SceneCamera").x(2.11f).y(0).time(1).ease(linear).then("spriteChange");
    heatUp();
  });
  table.step("spriteChange", [&] {
    // The first drag left "p1a" to "p6a" in the oven; the "ab" objects shown instead are those the
    // second drag takes hold of.
    for (int i = 1; i <= 6; ++i) hide(named("p", i) + "a");
    for (int i = 1; i <= 6; ++i) show(named("p", i) + "ab");
    after(2, "doughDrag");
    letOutTheHeat();
  });
  table.step("doughDrag", [&] {
    counter += 1;
    // The seventh entry returns before stopAnim, so the belt started by plateMove1 runs on for
    // another second until next stops it.
    if (counter > 6) {
      after(1, "next");
      return;
    }
    show(named("Arrow", counter));
    stopAnim("belt");
    log("baked pizza " + std::to_string(counter) + " drag");
    attach<s7_Drag2>(named("p", counter) + "ab");
  });
  table.step("plateMove1", [&] {
    playAnim("belt");
    move(named("p", counter) + "aa").x(12.4117f).y(-1.72f).time(1).delay(1.25f).ease(linear).then("doughDrag");
  });
  table.step("next", [&] {
    stopAnim("belt");
    counter = 0;
    call("next1");
  });
  table.step("next1", [&] { presentNext(); });
}

void scene7::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"belt", "belt2", "SceneCamera", "Arrow7"});
  table.numbered("p", 1, 6);
  table.numbered("p", 1, 6, "a");
  table.numbered("p", 1, 6, "ab");
  table.numbered("p", 1, 6, "aa");
  table.numbered("Arrow", 1, 6);
  table.setPieces({"oven"});
  s7_Drag1::names(table, 1, 6);
  s7_Drag2::names(table, 1, 6);
  table.names({"ovenGlow", "ovenGauge"});
  table.numbered("steam", 1, 5);
}

void scene7::heatUp() {
  fade("ovenGlow").alpha(0.92f).time(1).ease(easeInQuad);
  rotate("ovenGauge").z(-170).time(1).ease(easeInOutQuad);
}

void scene7::letOutTheHeat() {
  fade("ovenGlow").alpha(0).time(0.8f).delay(0.1f).ease(easeOutQuad);
  rotate("ovenGauge").z(0).time(0.5f).ease(easeOutBack);
  for (int i = 1; i <= 5; ++i) {
    const std::string puff = named("steam", i);
    // Puffs start 0.06 s apart. Each fades out from 0.9 s to 1.6 s after its start, just as its
    // rise ends; the fifth is gone at 1.9 s, before doughDrag at 2 s.
    const float at = 0.06f * static_cast<float>(i);
    // The move's target is absolute, so the rise of 1.2 is added to the puff's present height.
    const float y = find(puff).worldPosition().y;
    fade(puff).alpha(0.95f).time(0.2f).delay(at).ease(linear);
    fade(puff).alpha(0).time(0.7f).delay(at + 0.9f).ease(easeInQuad);
    move(puff).y(y + 1.2f).time(1.6f).delay(at).ease(easeOutQuad);
    scale(puff).x(1.3f).y(1.3f).time(1.6f).delay(at).ease(easeOutQuad);
  }
}

void scene7::start() {
  counter = 0;
  call("itemMove1");
}

}  // namespace dtd
