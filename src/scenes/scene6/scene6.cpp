/*
 * Plays the topping scene as a chain of named steps, where a tween or timer carries the name of
 * the step to run next. start() enters at "step"; each bowl is brought under its hopper, dragged
 * up, tipped and sent off, and the chain rests after attachDrag until the bowl's drop rule resumes
 * it at step2, step8 or step15. step19 hands over to the belt at pizzaMove1, with stepp2 and
 * stepp5 as the work done at its two stops. counter picks the pizza, and mk1 and mk2 its pair of
 * toppings at both stations.
 */
#include "scenes/scene6/scene6.h"

#include "game/flow/GameManager.h"
#include "runtime/objects/StepTable.h"
#include "scenes/scene6/s6_Drag1.h"

namespace dtd {
namespace {

using enum EaseKind;

// firstWork and secondWork name stepp2 and stepp5 below, which hand control back through stepp3
// and stepp7. A step renamed on one side alone breaks the chain; stepp6 is reached only from
// stepp5 and so is not listed.
const TwoStationBelt::Layout kBelt{
    .steps = {.rideIn = "pizzaMove1", .atFirst = "stepp1", .tapFirst = "handle1", .firstWork = "stepp2",
              .toSecond = "stepp3", .atSecond = "stepp4", .tapSecond = "handle2", .secondWork = "stepp5",
              .rideOff = "stepp7", .off = "stepp8", .buttonsUp = "btnTrue", .next = "next", .nextShown = "next1"},
    .firstArrow = "Arrow4",
    .secondArrow = "Arrow5",
    .firstStop = {-4.9347f, -2.0387f},
    .secondStop = {5.25f, -2.0387f},
    .toSecondDelay = 0.5f,
    .shakeLow = {4.54f, 1.11f},
    .shakeHigh = {4.9f, 2.3f}};

constexpr ToppingNames kOlives{
    .thirdBowl = "bowl3", .thirdBowlLog = "bowl 3 Drag ", .thirdPieces = "olive", .thirdRowY = 1.24f, .dropped = "ol"};

}  // namespace

scene6::scene6() : scene6(kOlives) {}

// Only a reference to the names is kept, so the table must outlive the scene; both variants pass a
// constant at namespace scope.
scene6::scene6(const ToppingNames& names) : NamedSteps(kBelt), names_(names) {}

void scene6::steps(StepCall& table) {
  // the bowls into the hoppers
  table.step("step", [&] {
    playAnim("belt");
    move("bowl1").x(-6.8054f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step1");
  });
  // No tween leads on from here: the rule for bowl1 names step2 as its step and p1 as its gate, so
  // the flag goes up once the bowl has arrived and can be dragged.
  table.step("step1", [&] {
    stopAnim("belt");
    show("Arrow1");
    log("bowl 1 Drag ");
    attachDrag("bowl1");
    game().p1 = true;
  });
  // The bowl snaps at x -5.72 and its pieces fall at x -7.36, so it tips left with a positive
  // angle. The third bowl stands left of its hopper, 1.4864 against 3.408, and tips by -50.
  table.step("step2", [&] {
    rotate("bowl1").z(50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step3");
  });
  table.step("step3", [&] {
    pour("shimla", -7.36f, 1.102f);
    // The pour needs 0.5 s of delay and 1 s of travel, so after 2 s the pieces are at rest and
    // step4 can set them in a row without a running tween moving them again.
    after(2, "step4");
  });
  table.step("step4", [&] {
    find("shimla1").setLocalPosition({-6.7f, 1.095f, 0});
    find("shimla2").setLocalPosition({-6.95f, 1.095f, 0});
    find("shimla3").setLocalPosition({-7.16f, 1.095f, 0});
    find("shimla4").setLocalPosition({-7.36f, 1.095f, 0});
    rotate("bowl1").z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step5");
  });
  // y 1.42 is the height the drop rule snapped the bowl to, so it leaves level.
  table.step("step5", [&] { move("bowl1").x(12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step6"); });
  table.step("step6", [&] {
    playAnim("belt");
    move("bowl2").x(-6.8054f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step7");
  });
  table.step("step7", [&] {
    stopAnim("belt");
    show("Arrow2");
    log("bowl 2 Drag ");
    attachDrag("bowl2");
    game().p2 = true;
  });
  table.step("step8", [&] {
    rotate("bowl2").z(50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step9");
  });
  table.step("step9", [&] {
    pour("laal", -7.36f, 1.102f);
    after(2, "step10");
  });
  table.step("step10", [&] {
    find("laal1").setLocalPosition({-6.86f, 1.25f, 0});
    find("laal2").setLocalPosition({-7.11f, 1.25f, 0});
    find("laal3").setLocalPosition({-7.4f, 1.25f, 0});
    find("laal4").setLocalPosition({-7.66f, 1.25f, 0});
    rotate("bowl2").z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step11");
  });
  table.step("step11", [&] { move("bowl2").x(12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step12"); });
  table.step("step12", [&] { move("SceneCamera").x(4.8f).y(0).time(1.5f).delay(0.5f).ease(linear).then("step13"); });
  table.step("step13", [&] {
    playAnim("belt");
    move(names_.thirdBowl).x(2.47f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step14");
  });
  table.step("step14", [&] {
    stopAnim("belt");
    show("Arrow3");
    log(names_.thirdBowlLog);
    attachDrag(names_.thirdBowl);
    game().p3 = true;
  });
  table.step("step15", [&] {
    rotate(names_.thirdBowl).z(-50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step16");
  });
  table.step("step16", [&] {
    pour(names_.thirdPieces, 3.408f, 1.172f);
    after(2, "step17");
  });
  table.step("step17", [&] {
    // The one coordinate that differs between the variants: 1.24 for olives, 1.15 for tomatoes.
    const float y = names_.thirdRowY;
    find(named(names_.thirdPieces, 1)).setLocalPosition({3.63f, y, 0});
    find(named(names_.thirdPieces, 2)).setLocalPosition({3.5f, y, 0});
    find(named(names_.thirdPieces, 3)).setLocalPosition({3.37f, y, 0});
    find(named(names_.thirdPieces, 4)).setLocalPosition({3.25f, y, 0});
    rotate(names_.thirdBowl).z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step18");
  });
  table.step("step18", [&] { move(names_.thirdBowl).x(-12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step19"); });
  table.step("step19", [&] {
    move("SceneCamera").x(-4.8f).y(0).time(1.5f).delay(0.5f).ease(linear).then("pizzaMove1");
  });
  // the first station: peppers onto the pizza
  table.step("stepp2", [&] {
    // Each pizza takes two of the eight toppings: pizza 1 gets sh1 and sh2, pizza 4 gets sh7 and
    // sh8. counter must be 1 to 4 here.
    mk1 = 2 * counter - 1;
    mk2 = 2 * counter;
    scale(named("shimla", counter)).x(0).y(0).time(1).ease(linear);
    scale(named("laal", counter)).x(0).y(0).time(1).ease(linear);
    scale(named("sh", mk1)).x(1).y(1).time(0.3f).ease(linear);
    scale(named("sh", mk2)).x(1).y(1).time(0.3f).ease(linear);
    move(named("sh", mk1)).x(-5.2659f).y(-1.9045f).time(0.3f).ease(linear);
    // The slower move carries the chain, so both toppings have landed when stepp3 starts, while
    // the 1 s shrinking above still runs. They land about 0.33 left and 0.41 right of the first
    // stop at x -4.9347.
    move(named("sh", mk2)).x(-4.5221f).y(-1.9888f).time(0.35f).ease(linear).then("stepp3");
    attachTo(named("sh", mk1), named("p", counter));
    attachTo(named("sh", mk2), named("p", counter));
  });
  // the second station: the third bowl's pieces onto the pizza
  table.step("stepp5", [&] {
    // Here the chain does wait for the full second of shrinking before the toppings drop.
    scale(named(names_.thirdPieces, counter)).x(0).y(0).time(1).ease(linear).then("stepp6");
  });
  table.step("stepp6", [&] {
    // mk1 and mk2 still hold the pair stepp2 worked out for this pizza.
    const std::string first = named(names_.dropped, mk1);
    const std::string second = named(names_.dropped, mk2);
    scale(first).x(1).y(1).time(0.3f).ease(linear);
    scale(second).x(1).y(1).time(0.3f).ease(linear);
    move(first).x(5.0738f).y(-1.9947f).time(0.3f).ease(linear);
    move(second).x(5.8044f).y(-2.0144f).time(0.35f).ease(linear).then("stepp7");
    attachTo(first, named("p", counter));
    attachTo(second, named("p", counter));
  });
}

void scene6::names(SceneNames& table) const {
  TwoStationBelt::names(table);
  table.names({"bowl1", "bowl2", names_.thirdBowl, "Arrow1", "Arrow2", "Arrow3"});
  table.numbered("shimla", 1, 4);
  table.numbered("laal", 1, 4);
  table.numbered(names_.thirdPieces, 1, 4);
  table.numbered("sh", 1, 8);
  table.numbered(names_.dropped, 1, 8);
  table.setPieces({"hopper1", "hopper2", "station1", "station2"});
  // Virtual, so that the variant lists the names of its own drag class.
  dragNames(table);
}

void scene6::attachDrag(std::string_view bowl) { attach<s6_Drag1>(bowl); }

void scene6::dragNames(SceneNames& table) const { s6_Drag1::names(table); }

void scene6::start() {
  setTappable("hu1", false);
  setTappable("hu2", false);
  mk2 = 2;
  counter = 0;
  mk1 = 2;
  call("step");
}

void scene6::pour(std::string_view pieces, float x, float y) {
  // All four are detached before they move, so that their former parent's motion no longer carries
  // them.
  for (int n = 1; n <= 4; ++n) detach(named(pieces, n));
  for (int n = 1; n <= 4; ++n) move(named(pieces, n)).x(x).y(y).time(1).delay(0.5f).ease(linear);
}


}  // namespace dtd
