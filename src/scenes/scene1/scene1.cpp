#include "scenes/scene1/scene1.h"

#include "game/flow/GameManager.h"
#include "runtime/StepTable.h"
#include "scenes/scene1/s1_Drag1.h"

namespace dtd {
namespace {

using enum EaseKind;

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
  });
  table.step("step3", [&] { rotate("flour").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step4"); });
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
  });
  table.step("step8", [&] { rotate("sugar1").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step9"); });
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
  });
  table.step("next", [&] { presentNext(); });
}

void scene1::start() {
  setTappable("machine", false);
  setTappable("flourT", false);
  setTappable("sugarT", false);
  call("flourTrue");
}

}  // namespace dtd
