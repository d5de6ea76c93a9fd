#include "scenes/scene1/scene1.h"

#include <initializer_list>

#include "game/flow/GameManager.h"
#include "runtime/objects/StepTable.h"
#include "scenes/scene1/s1_Drag1.h"

namespace dtd {
namespace {

using enum EaseKind;

// Where the scene data stands the bags on the shelf: an emptied bag is put back there while it rights itself, so it
// never hangs in the air before it leaves.
constexpr float kFlourShelfX = -2.9f, kFlourShelfY = 1.15f;
constexpr float kSugarShelfX = -1.6f, kSugarShelfY = 1.0f;

// The stream reaches the bowl this long after the particles start; the heap grows while it pours.
constexpr float kStreamLands = 0.4f;
// The tip leaves a bag on its side; as it starts to pour it turns on until its mouth points down into the bowl.
constexpr float kMouthDown = -115;
constexpr float kTurnsDown = 0.3f;
// Together with kStreamLands this makes 0.4 + 2.8 = 3.2 seconds, the same as the timers in "step2"
// and "step7", so a heap reaches full height just as its bag starts to right itself.
constexpr float kPourFills = 2.8f;
// The open egg's frame shows after three frames at 6 a second.
constexpr float kEggOpens = 0.5f;

}  // namespace

void scene1::steps(StepCall& table) {
  table.step("flourTrue", [&] {
    show("Arrow6");
    setTappable("flourT", true);
  });
  table.step("flourT", [&] {
    playSound("click");
    hide("Arrow6");
    setTappable("flourT", false);
    move("flourT").x(-7).y(-0.15f).time(0.5f).delay(0.3f).ease(linear).then("step");
  });
  table.step("step", [&] {
    show("Arrow1");
    log("Flour Drag ");
    attach<s1_Drag1>("flour");
    game().p1 = true;
  });
  table.step("step1", [&] { rotate("flour").z(-70).time(1).delay(0.1f).ease(easeOutElastic).then("step2"); });
  table.step("step2", [&] {
    playParticles("flourP");
    after(3.2, "step3");
    rotate("flour").z(kMouthDown).time(kTurnsDown).ease(easeInOutSine);
    scale("bowlFlour").y(1).time(kPourFills).delay(kStreamLands).ease(easeOutQuad);
  });
  table.step("step3", [&] {
    rotate("flour").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step4");
    move("flour").x(kFlourShelfX).y(kFlourShelfY).time(0.5f).delay(0.1f).ease(easeOutQuad);
  });
  table.step("step4", [&] {
    setOrder("flour", 30);
    move("flour").x(-7).y(0.69f).time(0.7f).delay(1).ease(linear).then("sugarTrue");
  });
  table.step("sugarTrue", [&] {
    show("Arrow7");
    setTappable("sugarT", true);
  });
  table.step("sugarT", [&] {
    playSound("click");
    hide("Arrow7");
    setTappable("sugarT", false);
    move("sugarT").x(-7).y(0.96f).time(0.5f).delay(0.3f).ease(linear).then("step5");
  });
  table.step("step5", [&] {
    show("Arrow2");
    log("Sugar Drag ");
    attach<s1_Drag1>("sugar1");
    game().p2 = true;
  });
  table.step("step6", [&] { rotate("sugar1").z(-70).time(1).delay(0.1f).ease(easeOutElastic).then("step7"); });
  table.step("step7", [&] {
    playParticles("sugarP");
    after(3.2, "step8");
    rotate("sugar1").z(kMouthDown).time(kTurnsDown).ease(easeInOutSine);
    scale("bowlSugar").y(1).time(kPourFills).delay(kStreamLands).ease(easeOutQuad);
  });
  table.step("step8", [&] {
    rotate("sugar1").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step9");
    move("sugar1").x(kSugarShelfX).y(kSugarShelfY).time(0.5f).delay(0.1f).ease(easeOutQuad);
  });
  table.step("step9", [&] {
    setOrder("sugar1", 30);
    move("sugar1").x(-7).y(0.19f).time(0.7f).delay(1).ease(linear).then("step10");
  });
  table.step("step10", [&] {
    show("Arrow3");
    log("Egg 1 Drag ");
    attach<s1_Drag1>("egg1");
    game().p3 = true;
  });
  table.step("step12", [&] {
    playAnim("egg1");
    after(1, "step15");
    scale("bowlEgg1").y(1).time(0.25f).delay(kEggOpens).ease(easeOutBack);
  });
  table.step("step15", [&] {
    hide("egg1");
    show("Arrow4");
    log("Egg 2 Drag ");
    attach<s1_Drag1>("egg2");
    game().p4 = true;
  });
  table.step("step17", [&] {
    playAnim("egg2");
    after(1, "step20");
    scale("bowlEgg2").y(1).time(0.25f).delay(kEggOpens).ease(easeOutBack);
  });
  table.step("step20", [&] {
    hide("egg2");
    show("Arrow5");
    setTappable("machine", true);
  });
  table.step("machineBtn", [&] {
    hide("Arrow5");
    setTappable("machine", false);
    playSound("click");
    rotate("machine").z(0).time(1).delay(0.1f).ease(linear).loop(LoopKind::none).then("step21");
  });
  table.step("step21", [&] {
    playSound("mixersound");
    after(8, "next");
    // While the mixer runs, what was poured sinks into a rising dough.
    for (const char* poured : {"bowlFlour", "bowlSugar", "bowlEgg1", "bowlEgg2"})
      scale(poured).y(0).time(7).ease(easeInQuad);
    scale("bowlDough").y(1).time(7).ease(easeOutQuad);
  });
  table.step("next", [&] { presentNext(); });
}

void scene1::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"flourT", "sugarT", "machine", "flour", "sugar1", "egg1", "egg2", "flourP", "sugarP", "bowlFlour",
               "bowlSugar", "bowlEgg1", "bowlEgg2", "bowlDough", "mixersound", "Arrow1", "Arrow2", "Arrow3", "Arrow4",
               "Arrow5", "Arrow6", "Arrow7"});
  table.button("flourT", "flourT");
  table.button("sugarT", "sugarT");
  table.button("machine", "machineBtn");
  table.setPieces({"SceneCamera", "mixer"});
  s1_Drag1::names(table);
}

// The tap targets are switched off before the first step runs, so none can be used ahead of its
// turn. "flourTrue" then enables the flour straight away.
void scene1::start() {
  setTappable("machine", false);
  setTappable("flourT", false);
  setTappable("sugarT", false);
  call("flourTrue");
}

}  // namespace dtd
