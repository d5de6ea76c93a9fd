#include "scenes/scene7/scene7.h"

#include <array>

#include "runtime/StepTable.h"
#include "scenes/scene7/s7_Drag1.h"
#include "scenes/scene7/s7_Drag2.h"

namespace dtd {
namespace {

using enum EaseKind;

}  // namespace

const std::array<StepEntry<scene7>, 8> scene7::kSteps = {{
    {"itemMove1", &scene7::itemMove1},
    {"cameraMove", &scene7::cameraMove},
    {"cameraMove2", &scene7::cameraMove2},
    {"spriteChange", &scene7::spriteChange},
    {"doughDrag", &scene7::doughDrag},
    {"plateMove1", &scene7::plateMove1},
    {"next", &scene7::next},
    {"next1", &scene7::next1},
}};

void scene7::start() {
  counter = 0;
  itemMove1();
}

void scene7::itemMove1() {
  counter += 1;
  if (counter > 6) {
    after(1, "cameraMove2");
    return;
  }
  playAnim("belt2");
  move(named("p", counter)).x(-4.4969f).y(-2.0648f).time(1).ease(linear).then("cameraMove");
}

void scene7::cameraMove() {
  stopAnim("belt2");
  show("Arrow7");
  log("Pizza " + std::to_string(counter) + " drag");
  attach<s7_Drag1>(named("p", counter));
}

void scene7::cameraMove2() {
  counter = 0;
  move("SceneCamera").x(2.11f).y(0).time(1).ease(linear).then("spriteChange");
}

void scene7::spriteChange() {
  for (int i = 1; i <= 6; ++i) hide(named("p", i) + "a");
  for (int i = 1; i <= 6; ++i) show(named("p", i) + "ab");
  after(2, "doughDrag");
}

void scene7::doughDrag() {
  counter += 1;
  if (counter > 6) {
    after(1, "next");
    return;
  }
  show(named("Arrow", counter));
  stopAnim("belt");
  log("baked pizza " + std::to_string(counter) + " drag");
  attach<s7_Drag2>(named("p", counter) + "ab");
}

void scene7::plateMove1() {
  playAnim("belt");
  move(named("p", counter) + "aa").x(12.4117f).y(-1.72f).time(1).delay(1.25f).ease(linear).then("doughDrag");
}

void scene7::next() {
  stopAnim("belt");
  counter = 0;
  next1();
}

void scene7::next1() { presentNext(); }

}  // namespace dtd
