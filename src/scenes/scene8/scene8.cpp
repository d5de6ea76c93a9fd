/*
 * Takes four pizzas one after another through a loop of steps, with counter naming the pizza, its
 * open box, its closed box and its place in the stack. The chain waits for the player three times
 * a round: for the pizza's drop, which runs BoxIndicator, for the tap on the box, which runs
 * BoxOpen, and for the closed box's drop, which runs cameraMove2. That step either starts the next
 * round or, after the fourth box, sends the bike off.
 */
#include "scenes/scene8/scene8.h"

#include "runtime/components/Label.h"
#include "runtime/objects/StepTable.h"
#include "scenes/scene8/s8_Drag1.h"
#include "scenes/scene8/s8_Drag2.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr float kOneFrame = 1.0f / 60;

}  // namespace

void scene8::steps(StepCall& table) {
  table.step("itemMove1", [&] {
    counter += 1;
    show(named("bo", counter));
    playAnim("belt2");
    move(named("p", counter)).x(-8.1598f).y(-1.6725f).time(1).ease(linear).then("pizzaDrag");
  });
  table.step("pizzaDrag", [&] {
    stopAnim("belt2");
    show("Arrow7");
    log("Pizza " + std::to_string(counter) + " drag");
    attach<s8_Drag1>(named("p", counter));
  });
  table.step("BoxIndicator", [&] {
    setTappable(named("bo", counter), true);
    show("Arrow6");
  });
  table.step("BoxOpen", [&] {
    playSound("click");
    // Taps are turned off at once, so that a second tap cannot run this step again for the same
    // box.
    setTappable(named("bo", counter), false);
    hide("Arrow6");
    hide(named("bo", counter));
    hide(named("p", counter));
    show(named("bc", counter));
    after(1, "cameraMove1");
    closeLid();
  });
  table.step("cameraMove1", [&] {
    playAnim("belt2");
    // The camera takes 1.6 s and the box 1.5 s, so the box is in place before BoxDrag makes it
    // draggable.
    move("SceneCamera").x(3).y(0).time(1.6f).ease(linear).then("BoxDrag");
    move(named("bc", counter)).x(1.38f).y(-2.2126f).time(1.5f).ease(linear);
  });
  table.step("BoxDrag", [&] {
    stopAnim("belt2");
    show("Arrow5");
    log("pizza Box " + std::to_string(counter) + " drag");
    attach<s8_Drag2>(named("bc", counter));
  });
  table.step("cameraMove2", [&] {
    // counter is raised only in itemMove1, so it still names the box just loaded: 4 means the last
    // one.
    if (counter > 3) {
      after(1, "next");
    } else {
      // Shown a round ahead, so that the open box is already there when the camera swings back.
      show(named("bo", counter + 1));
      move("SceneCamera").x(-4.8f).y(0).time(1.5f).delay(1).ease(linear).then("itemMove1");
    }
    stackBox();
  });
  table.step("next", [&] {
    // Runs 1 s after cameraMove2, by when stackBox has already used the count of 4.
    counter = 0;
    move("bike").x(15.8f).y(-0.7075f).time(1.5f).ease(linear).then("next1");
    // The tyres loop without end, so the bike's own move carries the chain to next1.
    rotate("tyre1").z(-1080).speed(360).ease(linear).loop(LoopKind::loop);
    rotate("tyre2").z(-1080).speed(360).ease(linear).loop(LoopKind::loop);
  });
  table.step("next1", [&] {
    log("next btn comes in scene8 ");
    call("next2");
  });
  table.step("next2", [&] { presentNext(); });
}

void scene8::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"belt2", "SceneCamera", "bike", "tyre1", "tyre2", "Arrow5", "Arrow6", "Arrow7"});
  table.numbered("bo", 1, 4);
  table.numbered("p", 1, 4);
  table.numbered("bc", 1, 4);
  // Ties a tap on any of the four open boxes to BoxOpen; setTappable decides which one responds.
  table.buttons("bo", 1, 4, "BoxOpen");
  s8_Drag1::names(table, 1, 4);
  s8_Drag2::names(table, 1, 4);
  table.names({"loadCount", "loadCountText", "lidOpen", "lidShut", "trayOpen", "trayPizza"});
  table.numbered("stack", 1, 4);
}

// The lid swings shut over the tray; the closed box under them is drawn as exactly that tray and shut lid, so once
// the lid is down they go in one frame and no seam shows.
void scene8::closeLid() {
  for (const char* part : {"trayOpen", "trayPizza", "lidOpen", "lidShut"}) show(part);
  // The previous box left these two at heights 0 and 1, so both are put back before the swing
  // starts.
  find("lidOpen").setLocalScale({1, 1, 1});
  find("lidShut").setLocalScale({1, 0, 1});
  scale("lidOpen").y(0).time(0.16f).ease(easeInQuad);
  // The open lid folds flat by 0.16 s and the shut one is down by 0.32 s. The last fade starts at
  // 21 frames, 0.35 s, and so cannot cut into the swing.
  scale("lidShut").y(1).time(0.16f).delay(0.16f).ease(easeOutBack);
  fade("trayPizza").alpha(0).time(0.12f).delay(0.2f).ease(linear);
  for (const char* part : {"trayOpen", "lidShut"}) fade(part).alpha(0).time(kOneFrame).delay(21 * kOneFrame).ease(linear);
}

void scene8::stackBox() {
  const std::string box = named("stack", counter);
  Object& o = find(box);
  // The resting place is read before the box is lifted by 0.6, since the fall has to end there.
  const Vec3 slot = o.worldPosition();
  o.setWorldPosition({slot.x, slot.y + 0.6f, slot.z});
  o.setLocalScale({1, 1, 1});
  move(box).position(slot).time(0.35f).ease(easeOutBounce);
  find("loadCountText").need<Label>().text = std::to_string(counter) + "/4";
  find("loadCount").setLocalScale({1.35f, 1.35f, 1});
  scale("loadCount").x(1).y(1).time(0.3f).ease(easeOutBack);
}

void scene8::start() {
  // Open boxes start untappable and hidden; each is shown in its round and takes taps only from
  // BoxIndicator to BoxOpen.
  for (int i = 1; i <= 4; ++i) setTappable(named("bo", i), false);
  for (int i = 1; i <= 4; ++i) hide(named("bo", i));
  for (int i = 1; i <= 4; ++i) hide(named("bc", i));
  counter = 0;
  call("itemMove1");
}

}  // namespace dtd
