/*
 * Plates four doughs by going round a loop of steps: itemMove1 brings a dough in, cameraMove
 * attaches the plate's drag, doughDrag the dough's, and plateMove1 sends the loaded plate off and
 * returns to itemMove1. The steps doughDrag and plateMove1 are started by the drags' drop rules,
 * not by a tween here. counter supplies the number in each round's names.
 */
#include "scenes/scene3/scene3.h"

#include <array>
#include <string>

#include "runtime/objects/StepTable.h"
#include "scenes/scene3/s3_Drag1.h"
#include "scenes/scene3/s3_Drag2.h"

namespace dtd {
namespace {

using enum EaseKind;

}  // namespace

void scene3::steps(StepCall& table) {
  table.step("itemMove1", [&] {
    counter += 1;
    if (counter > 4) {
      // Reached with counter at 5, after the fourth plate has gone; the belt runs on until next
      // stops it.
      after(1, "next");
      return;
    }
    playAnim("belt");
    move(named("d", counter)).x(-1.0654f).y(-1.6267f).time(1.5f).ease(linear).then("cameraMove");
  });
  table.step("cameraMove", [&] {
    // Nothing waits for this move, so the plate's drag is attached while the camera still travels.
    if (counter == 1) move("SceneCamera").x(2.33f).y(0).time(2).ease(linear);
    stopAnim("belt");
    show(named("Arrow", counter));
    log("Plate Mini " + std::to_string(counter) + " drag");
    attach<s3_Drag1>(named("p", counter));
  });
  table.step("doughDrag", [&] {
    show("Arrow7");
    log("Dough " + std::to_string(counter) + " drag");
    attach<s3_Drag2>(named("d", counter));
  });
  table.step("plateMove1", [&] {
    if (counter > 4) {
      after(1, "next");
      return;
    }
    playAnim("belt");
    move(named("p", counter) + "a").x(12.4117f).y(-2.15f).time(1).delay(1.35f).ease(linear).then("itemMove1");
  });
  table.step("next", [&] {
    stopAnim("belt");
    log("next btn comes in scene3 ");
    // Back to 0, so 5 lasts only for the one-second wait before this step.
    counter = 0;
    call("next1");
  });
  table.step("next1", [&] { presentNext(); });
}

void scene3::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"belt", "SceneCamera", "Arrow7"});
  table.numbered("d", 1, 4);
  table.numbered("p", 1, 4);
  table.numbered("p", 1, 4, "a");
  table.numbered("Arrow", 1, 4);
  table.setPieces({"station"});
  s3_Drag1::names(table, 1, 4);
  s3_Drag2::names(table, 1, 4);
}

void scene3::start() {
  counter = 0;
  call("itemMove1");
}

}  // namespace dtd
