#include "scenes/scene1/scene1.h"

#include <array>
#include <initializer_list>

#include "game/flow/GameManager.h"
#include "runtime/StepTable.h"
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
constexpr float kPourFills = 2.8f;
// The open egg's frame shows after three frames at 6 a second.
constexpr float kEggOpens = 0.5f;

}  // namespace

const std::array<StepEntry<scene1>, 22> scene1::kSteps = {{
    {"flourTrue", &scene1::flourTrue}, {"flourT", &scene1::flourT},   {"step", &scene1::step},
    {"step1", &scene1::step1},         {"step2", &scene1::step2},     {"step3", &scene1::step3},
    {"step4", &scene1::step4},         {"sugarTrue", &scene1::sugarTrue}, {"sugarT", &scene1::sugarT},
    {"step5", &scene1::step5},         {"step6", &scene1::step6},     {"step7", &scene1::step7},
    {"step8", &scene1::step8},         {"step9", &scene1::step9},     {"step10", &scene1::step10},
    {"step12", &scene1::step12},       {"step15", &scene1::step15},   {"step17", &scene1::step17},
    {"step20", &scene1::step20},       {"machineBtn", &scene1::machineBtn}, {"step21", &scene1::step21},
    {"next", &scene1::next},
}};

void scene1::start() {
  setTappable("machine", false);
  setTappable("flourT", false);
  setTappable("sugarT", false);
  flourTrue();
}

void scene1::flourTrue() {
  show("Arrow6");
  setTappable("flourT", true);
}

void scene1::flourT() {
  playSound("click");
  hide("Arrow6");
  setTappable("flourT", false);
  move("flourT").x(-7).y(-0.15f).time(0.5f).delay(0.3f).ease(linear).then("step");
}

void scene1::step() {
  show("Arrow1");
  log("Flour Drag ");
  attach<s1_Drag1>("flour");
  game().p1 = true;
}

void scene1::step1() { rotate("flour").z(-70).time(1).delay(0.1f).ease(easeOutElastic).then("step2"); }

void scene1::step2() {
  playParticles("flourP");
  after(3.2, "step3");
  scale("bowlFlour").y(1).time(kPourFills).delay(kStreamLands).ease(easeOutQuad);
}

void scene1::step3() {
  rotate("flour").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step4");
  move("flour").x(kFlourShelfX).y(kFlourShelfY).time(0.5f).delay(0.1f).ease(easeOutQuad);
}

void scene1::step4() {
  setOrder("flour", 30);
  move("flour").x(-7).y(0.69f).time(0.7f).delay(1).ease(linear).then("sugarTrue");
}

void scene1::sugarTrue() {
  show("Arrow7");
  setTappable("sugarT", true);
}

void scene1::sugarT() {
  playSound("click");
  hide("Arrow7");
  setTappable("sugarT", false);
  move("sugarT").x(-7).y(0.96f).time(0.5f).delay(0.3f).ease(linear).then("step5");
}

void scene1::step5() {
  show("Arrow2");
  log("Sugar Drag ");
  attach<s1_Drag1>("sugar1");
  game().p2 = true;
}

void scene1::step6() { rotate("sugar1").z(-70).time(1).delay(0.1f).ease(easeOutElastic).then("step7"); }

void scene1::step7() {
  playParticles("sugarP");
  after(3.2, "step8");
  scale("bowlSugar").y(1).time(kPourFills).delay(kStreamLands).ease(easeOutQuad);
}

void scene1::step8() {
  rotate("sugar1").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step9");
  move("sugar1").x(kSugarShelfX).y(kSugarShelfY).time(0.5f).delay(0.1f).ease(easeOutQuad);
}

void scene1::step9() {
  setOrder("sugar1", 30);
  move("sugar1").x(-7).y(0.19f).time(0.7f).delay(1).ease(linear).then("step10");
}

void scene1::step10() {
  show("Arrow3");
  log("Egg 1 Drag ");
  attach<s1_Drag1>("egg1");
  game().p3 = true;
}

void scene1::step12() {
  playAnim("egg1");
  after(1, "step15");
  scale("bowlEgg1").y(1).time(0.25f).delay(kEggOpens).ease(easeOutBack);
}

void scene1::step15() {
  hide("egg1");
  show("Arrow4");
  log("Egg 2 Drag ");
  attach<s1_Drag1>("egg2");
  game().p4 = true;
}

void scene1::step17() {
  playAnim("egg2");
  after(1, "step20");
  scale("bowlEgg2").y(1).time(0.25f).delay(kEggOpens).ease(easeOutBack);
}

void scene1::step20() {
  hide("egg2");
  show("Arrow5");
  setTappable("machine", true);
}

void scene1::machineBtn() {
  hide("Arrow5");
  setTappable("machine", false);
  playSound("click");
  rotate("machine").z(0).time(1).delay(0.1f).ease(linear).loop(LoopKind::none).then("step21");
}

void scene1::step21() {
  playSound("mixersound");
  after(8, "next");
  // While the mixer runs, what was poured sinks into a rising dough.
  for (const char* poured : {"bowlFlour", "bowlSugar", "bowlEgg1", "bowlEgg2"}) scale(poured).y(0).time(7).ease(easeInQuad);
  scale("bowlDough").y(1).time(7).ease(easeOutQuad);
}

void scene1::next() { presentNext(); }

}  // namespace dtd
