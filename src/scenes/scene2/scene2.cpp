/*
 * Runs the dough scene as a chain of named steps, in which a tween's then() or a call() starts the
 * next one. The player is needed at three points: the bowl's drop, which runs step1, the tap on
 * hu, and a tap on roller for each piece. The tap on hu turns out all four portions in a row;
 * steps 19 to 25 then loop once per piece, with counter naming the piece at the press. A portion
 * is shown by ps, pb and p in turn, all with the same number.
 */
#include "scenes/scene2/scene2.h"

#include "game/flow/GameManager.h"
#include "game/interaction/effects/Rotation.h"
#include "runtime/objects/StepTable.h"
#include "scenes/scene2/s2_Drag1.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr float kPortionExitX = -2.4615f;
constexpr float kPortionExitY = -1.42f;
constexpr float kBeltY = -1.956f;
constexpr float kPressX = 6.08f;
// The press's head rests above the belt and comes down onto the piece while the levers work.
constexpr float kHeadUpY = -0.62f;
constexpr float kHeadDownY = -1.0f;
// As the second lever comes down the roller squashes the piece flat, its bottom staying on the belt, and the base
// it leaves springs out from the squash.
constexpr float kSquashX = 2.0f, kSquashY = 0.4f;
constexpr float kSquashTime = 0.3f;
constexpr float kPieceBelow = 0.24f, kPieceAbove = 0.23f;  // from the piece's middle to its bottom and its top
constexpr float kRollerBelowHead = 0.75f;                 // from the head's middle to the roller's bottom
// Scaling works about the middle, so the middle must sink by 0.24 * 0.6 = 0.144, to -2.1; the
// bottom is at -2.196 before and after.
constexpr float kSquashedY = kBeltY - kPieceBelow * (1 - kSquashY);
// The squashed top, -2.1 + 0.092, plus 0.75 gives -1.258, where the roller's bottom just touches
// the flattened piece.
constexpr float kHeadSquashingY = kSquashedY + kPieceAbove * kSquashY + kRollerBelowHead;
constexpr float kBaseFromY = 0.55f;
// While the bowl is tipped the dough slides to its lip, then it drops into the hopper upright.
constexpr float kLipX = -6.19f, kLipY = 1.32f;
// Has to stay below kDropDelay, as both moves drive layer1: the slide ends at 0.8 s and the drop
// starts at 1 s.
constexpr float kSlideTime = 0.8f;
constexpr float kDropDelay = 1, kDropTime = 0.7f;

}  // namespace

void scene2::steps(StepCall& table) {
  table.step("step", [&] {
    show("Arrow1");
    log("Bowl Drag ");
    attach<s2_Drag1>("bowl");
    game().p1 = true;
  });
  table.step("step1", [&] { rotate("bowl").z(50).time(1).delay(0.1f).ease(easeOutElastic).then("step2"); });
  table.step("step2", [&] {
    // Freed from its parent first, so the bowl's turn back and exit in the later steps cannot
    // carry the dough along.
    find("layer1").setParent(nullptr, true);
    move("layer1").x(-7.719f).y(1.4742f).time(kDropTime).delay(kDropDelay).ease(linear).then("step3");
    move("layer1").x(kLipX).y(kLipY).time(kSlideTime).ease(easeInQuad);
    rotate("layer1").z(0).time(kDropTime).delay(kDropDelay).ease(easeOutQuad);
  });
  table.step("step3", [&] {
    find("layer1").setWorldEuler({0, 0, 0});
    setOrder("layer1", 18);
    rotate("bowl").z(0).time(0.5f).delay(0.1f).ease(easeOutElastic).then("step4");
    scale("windowDough").y(1).time(0.4f).ease(easeOutBack);
  });
  table.step("step4", [&] { move("bowl").x(-15).y(1.63f).time(0.7f).delay(1).ease(linear).then("step5"); });
  table.step("step5", [&] {
    show("Arrow2");
    setTappable("hu", true);
  });
  table.step("handle", [&] {
    hide("Arrow2");
    setTappable("hu", false);
    playSound("click");
    hide("hu");
    show("hd");
    call("step6");
  });
  table.step("step6", [&] {
    attach<Rotation>("gg");
    // The four calls leave 0.8, 0.55, 0.3 and 0 of the dough, so the fourth portion empties the
    // machine.
    growPortion(1, 0.8f, "step7");
  });
  table.step("step7", [&] {
    playAnim("belt");
    portionToExit(1, "step8");
  });
  // Piece 1 goes right up to the press; the others queue behind it at 2.27, -0.23 and -2.4626
  // until step25 brings them on.
  table.step("step8", [&] { pieceOnBelt(1, kPressX, "step9"); });
  table.step("step9", [&] { growPortion(2, 0.55f, "step10"); });
  table.step("step10", [&] { portionToExit(2, "step11"); });
  table.step("step11", [&] { pieceOnBelt(2, 2.27f, "step12"); });
  table.step("step12", [&] { growPortion(3, 0.3f, "step13"); });
  table.step("step13", [&] { portionToExit(3, "step14"); });
  table.step("step14", [&] { pieceOnBelt(3, -0.23f, "step15"); });
  table.step("step15", [&] { growPortion(4, 0, "step16"); });
  table.step("step16", [&] { portionToExit(4, "step17"); });
  table.step("step17", [&] { pieceOnBelt(4, -2.4626f, "step18"); });
  table.step("step18", [&] { move("SceneCamera").x(4.8f).y(0).time(1.5f).ease(linear).then("step19"); });
  table.step("step19", [&] {
    stopAnim("belt");
    // Counts up on entry, so counter has to be 0 before the first round.
    counter += 1;
    // step25 already ends the loop at piece 4; this check keeps a fifth round from asking for pb5,
    // which names() does not list.
    if (counter > 4) {
      call("step26");
      return;
    }
    const Vec3 roller = find("roller").localPosition();
    find("Arrow3").setLocalPosition({roller.x - 2.5f, roller.y, 0});
    show("Arrow3");
    setTappable("roller", true);
  });
  table.step("rollerBtn", [&] {
    hide("Arrow3");
    setTappable("roller", false);
    playSound("click");
    call("step21");
  });
  table.step("step21", [&] {
    rotate("liver2").z(-50).time(0.5f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step22");
    move("pressHead").y(kHeadDownY).time(0.5f).delay(0.1f).ease(easeInQuad);
  });
  table.step("step22", [&] {
    rotate("liver3").z(70).time(0.3f).delay(0.1f).ease(linear).loop(LoopKind::none).then("step23");
  });
  table.step("step23", [&] {
    // This turn starts step24, which hides the piece, so it must last at least kSquashTime; both
    // are 0.3 s.
    rotate("liver3").z(-40).time(0.3f).ease(linear).loop(LoopKind::none).then("step24");
    const std::string piece = named("pb", counter);
    scale(piece).x(kSquashX).y(kSquashY).time(kSquashTime).ease(easeInQuad);
    move(piece).y(kSquashedY).time(kSquashTime).ease(easeInQuad);
    move("pressHead").y(kHeadSquashingY).time(kSquashTime).ease(easeInQuad);
  });
  table.step("step24", [&] {
    hide(named("pb", counter));
    show(named("p", counter));
    find(named("p", counter)).setLocalScale({1, kBaseFromY, 1});
    scale(named("p", counter)).y(1).time(0.3f).ease(easeOutBack);
    move("pressHead").y(kHeadUpY).time(0.4f).ease(easeOutQuad);
    playAnim("belt");
    // The 1 s delay lets the 0.3 s spring and the head's 0.4 s rise finish before the base leaves.
    move(named("p", counter)).x(12).y(-2.012f).time(0.7f).delay(1).ease(linear).then("step25");
  });
  table.step("step25", [&] {
    if (counter == 4) {
      call("step26");
      return;
    }
    // counter still names the finished piece here: at 1, pb2 is brought up and step19 then makes
    // counter 2.
    move(named("pb", counter + 1)).x(kPressX).y(kBeltY).time(0.7f).delay(1).ease(linear).then("step19");
  });
  table.step("step26", [&] {
    log("next");
    call("next");
  });
  table.step("next", [&] { presentNext(); });
}

void scene2::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"bowl", "layer1", "hu", "hd", "gg", "belt", "SceneCamera", "roller", "liver2", "liver3", "pressHead",
               "Arrow1", "Arrow2", "Arrow3", "windowDough"});
  // The steps build these names from a number, so the ranges must cover each one they use, 1 to 4.
  table.numbered("ps", 1, 4);
  table.numbered("pb", 1, 4);
  table.numbered("p", 1, 4);
  table.button("hu", "handle");
  table.button("roller", "rollerBtn");
  table.setPieces({"doughMachine", "press"});
  s2_Drag1::names(table);
}

void scene2::start() {
  setTappable("hu", false);
  counter = 0;
  call("step");
}

void scene2::growPortion(int i, float doughLeft, std::string_view then) {
  // Only this tween carries the next step; the other two also last 1 s and so end with it.
  scale(named("ps", i)).x(1).y(1).time(1).ease(linear).then(then);
  scale("layer1").x(doughLeft).y(1).time(1).ease(linear);
  scale("windowDough").x(doughLeft).time(1).ease(linear);
}

void scene2::portionToExit(int i, std::string_view then) {
  move(named("ps", i)).x(kPortionExitX).y(kPortionExitY).time(0.7f).ease(linear).then(then);
}

void scene2::pieceOnBelt(int i, float x, std::string_view then) {
  hide(named("ps", i));
  show(named("pb", i));
  move(named("pb", i)).x(x).y(kBeltY).time(0.7f).delay(0.1f).ease(linear).then(then);
}

}  // namespace dtd
