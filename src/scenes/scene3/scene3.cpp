#include "scenes/scene3/scene3.h"

#include <array>
#include <string>

#include "runtime/StepTable.h"
#include "scenes/scene3/s3_Drag1.h"
#include "scenes/scene3/s3_Drag2.h"

namespace dtd {
namespace {

using enum EaseKind;


}  // namespace

const std::array<StepEntry<scene3>, 6> scene3::kSteps = {{
    {"itemMove1", &scene3::itemMove1},   {"cameraMove", &scene3::cameraMove}, {"doughDrag", &scene3::doughDrag},
    {"plateMove1", &scene3::plateMove1}, {"next", &scene3::next},             {"next1", &scene3::next1},
}};

void scene3::start() {
  counter = 0;
  itemMove1();
}

void scene3::itemMove1() {
  counter += 1;
  if (counter > 4) {
    after(1, "next");
    return;
  }
  playAnim("belt");
  move(named("d", counter)).x(-1.0654f).y(-1.6267f).time(1.5f).ease(linear).then("cameraMove");
}

void scene3::cameraMove() {
  if (counter == 1) move("SceneCamera").x(2.33f).y(0).time(2).ease(linear);
  stopAnim("belt");
  show(named("Arrow", counter));
  log("Plate Mini " + std::to_string(counter) + " drag");
  attach<s3_Drag1>(named("p", counter));
}

void scene3::doughDrag() {
  show("Arrow7");
  log("Dough " + std::to_string(counter) + " drag");
  attach<s3_Drag2>(named("d", counter));
}

void scene3::plateMove1() {
  if (counter > 4) {
    after(1, "next");
    return;
  }
  playAnim("belt");
  move(named("p", counter) + "a").x(12.4117f).y(-2.15f).time(1).delay(1.35f).ease(linear).then("itemMove1");
}

void scene3::next() {
  stopAnim("belt");
  log("next btn comes in scene3 ");
  counter = 0;
  next1();
}

void scene3::next1() { presentNext(); }

}  // namespace dtd
