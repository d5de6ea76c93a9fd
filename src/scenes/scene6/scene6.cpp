#include "scenes/scene6/scene6.h"

#include <array>

#include "game/flow/GameManager.h"
#include "runtime/StepTable.h"
#include "scenes/scene6/s6_Drag1.h"

namespace dtd {
namespace {

using enum EaseKind;

constexpr ToppingNames kOlives{
    .thirdBowl = "bowl3", .thirdBowlLog = "bowl 3 Drag ", .thirdPieces = "olive", .thirdRowY = 1.24f, .dropped = "ol"};


}  // namespace

scene6::scene6() : scene6(kOlives) {}

const std::array<StepEntry<scene6>, 36> scene6::kSteps = {{
    {"step", &scene6::step},       {"step1", &scene6::step1},           {"step2", &scene6::step2},
    {"step3", &scene6::step3},     {"step4", &scene6::step4},           {"step5", &scene6::step5},
    {"step6", &scene6::step6},     {"step7", &scene6::step7},           {"step8", &scene6::step8},
    {"step9", &scene6::step9},     {"step10", &scene6::step10},         {"step11", &scene6::step11},
    {"step12", &scene6::step12},   {"step13", &scene6::step13},         {"step14", &scene6::step14},
    {"step15", &scene6::step15},   {"step16", &scene6::step16},         {"step17", &scene6::step17},
    {"step18", &scene6::step18},   {"step19", &scene6::step19},         {"pizzaMove1", &scene6::pizzaMove1},
    {"stepp1", &scene6::stepp1},   {"handle1", &scene6::handle1},       {"stepp2", &scene6::stepp2},
    {"stepp3", &scene6::stepp3},   {"stepp4", &scene6::stepp4},         {"handle2", &scene6::handle2},
    {"stepp5", &scene6::stepp5},   {"stepp6", &scene6::stepp6},         {"stepp7", &scene6::stepp7},
    {"stepp8", &scene6::stepp8},   {"btnTrue", &scene6::btnTrue},       {"next", &scene6::next},
    {"next1", &scene6::next1},
}};

void scene6::attachDrag(std::string_view bowl) { attach<s6_Drag1>(bowl); }

void scene6::start() {
  setTappable("hu1", false);
  setTappable("hu2", false);
  mk2 = 2;
  counter = 0;
  mk1 = 2;
  step();
}

// --- the bowls ---

void scene6::step() {
  playAnim("belt");
  move("bowl1").x(-6.8054f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step1");
}

void scene6::step1() {
  stopAnim("belt");
  show("Arrow1");
  log("bowl 1 Drag ");
  attachDrag("bowl1");
  game().p1 = true;
}

void scene6::step2() { rotate("bowl1").z(50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step3"); }

void scene6::pour(std::string_view pieces, float x, float y) {
  for (int n = 1; n <= 4; ++n) detach(named(pieces, n));
  for (int n = 1; n <= 4; ++n) move(named(pieces, n)).x(x).y(y).time(1).delay(0.5f).ease(linear);
}

void scene6::step3() {
  pour("shimla", -7.36f, 1.102f);
  after(2, "step4");
}

void scene6::step4() {
  find("shimla1").setLocalPosition({-6.7f, 1.095f, 0});
  find("shimla2").setLocalPosition({-6.95f, 1.095f, 0});
  find("shimla3").setLocalPosition({-7.16f, 1.095f, 0});
  find("shimla4").setLocalPosition({-7.36f, 1.095f, 0});
  rotate("bowl1").z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step5");
}

void scene6::step5() { move("bowl1").x(12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step6"); }

void scene6::step6() {
  playAnim("belt");
  move("bowl2").x(-6.8054f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step7");
}

void scene6::step7() {
  stopAnim("belt");
  show("Arrow2");
  log("bowl 2 Drag ");
  attachDrag("bowl2");
  game().p2 = true;
}

void scene6::step8() { rotate("bowl2").z(50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step9"); }

void scene6::step9() {
  pour("laal", -7.36f, 1.102f);
  after(2, "step10");
}

void scene6::step10() {
  find("laal1").setLocalPosition({-6.86f, 1.25f, 0});
  find("laal2").setLocalPosition({-7.11f, 1.25f, 0});
  find("laal3").setLocalPosition({-7.4f, 1.25f, 0});
  find("laal4").setLocalPosition({-7.66f, 1.25f, 0});
  rotate("bowl2").z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step11");
}

void scene6::step11() { move("bowl2").x(12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step12"); }

void scene6::step12() { move("SceneCamera").x(4.8f).y(0).time(1.5f).delay(0.5f).ease(linear).then("step13"); }

void scene6::step13() {
  playAnim("belt");
  move(names_.thirdBowl).x(2.47f).y(-1.8294f).time(1).delay(0.5f).ease(linear).then("step14");
}

void scene6::step14() {
  stopAnim("belt");
  show("Arrow3");
  log(names_.thirdBowlLog);
  attachDrag(names_.thirdBowl);
  game().p3 = true;
}

void scene6::step15() {
  rotate(names_.thirdBowl).z(-50).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step16");
}

void scene6::step16() {
  pour(names_.thirdPieces, 3.408f, 1.172f);
  after(2, "step17");
}

void scene6::step17() {
  const float y = names_.thirdRowY;
  find(named(names_.thirdPieces, 1)).setLocalPosition({3.63f, y, 0});
  find(named(names_.thirdPieces, 2)).setLocalPosition({3.5f, y, 0});
  find(named(names_.thirdPieces, 3)).setLocalPosition({3.37f, y, 0});
  find(named(names_.thirdPieces, 4)).setLocalPosition({3.25f, y, 0});
  rotate(names_.thirdBowl).z(0).time(0.5f).delay(0.3f).ease(linear).loop(LoopKind::none).then("step18");
}

void scene6::step18() { move(names_.thirdBowl).x(-12).y(1.42f).time(1).delay(0.5f).ease(linear).then("step19"); }

void scene6::step19() { move("SceneCamera").x(-4.8f).y(0).time(1.5f).delay(0.5f).ease(linear).then("pizzaMove1"); }

// --- the pizzas ---

void scene6::pizzaMove1() {
  counter += 1;
  if (counter > 4) {
    next();
    return;
  }
  playAnim("belt");
  move(named("p", counter)).x(-4.9347f).y(-2.0387f).time(1).ease(linear).then("stepp1");
}

void scene6::stepp1() {
  stopAnim("belt");
  show("Arrow4");
  setTappable("hu1", true);
}

void scene6::handle1() {
  hide("Arrow4");
  setTappable("hu1", false);
  playSound("click");
  hide("hu1");
  show("hd1");
  stepp2();
}

void scene6::stepp2() {
  mk1 = 2 * counter - 1;
  mk2 = 2 * counter;
  scale(named("shimla", counter)).x(0).y(0).time(1).ease(linear);
  scale(named("laal", counter)).x(0).y(0).time(1).ease(linear);
  scale(named("sh", mk1)).x(1).y(1).time(0.3f).ease(linear);
  scale(named("sh", mk2)).x(1).y(1).time(0.3f).ease(linear);
  move(named("sh", mk1)).x(-5.2659f).y(-1.9045f).time(0.3f).ease(linear);
  move(named("sh", mk2)).x(-4.5221f).y(-1.9888f).time(0.35f).ease(linear).then("stepp3");
  attachTo(named("sh", mk1), named("p", counter));
  attachTo(named("sh", mk2), named("p", counter));
}

void scene6::stepp3() {
  if (counter > 4) return;
  playAnim("belt");
  move(named("p", counter)).x(5.25f).y(-2.0387f).time(1.98f).delay(0.5f).ease(linear);
  move("SceneCamera").x(4.8f).y(0).time(2).delay(0.5f).ease(linear).then("stepp4");
}

void scene6::stepp4() {
  stopAnim("belt");
  show("Arrow5");
  setTappable("hu2", true);
}

void scene6::handle2() {
  hide("Arrow5");
  setTappable("hu2", false);
  playSound("click");
  hide("hu2");
  show("hd2");
  resumeTweens("cs");
  const float jx = random(4.54f, 4.9f);
  const float jy = random(1.11f, 2.3f);
  move("cs").x(jx).y(jy).time(0.1f).ease(easeInElastic).loop(LoopKind::loop);
  stepp5();
}

void scene6::stepp5() { scale(named(names_.thirdPieces, counter)).x(0).y(0).time(1).ease(linear).then("stepp6"); }

void scene6::stepp6() {
  const std::string first = named(names_.dropped, mk1);
  const std::string second = named(names_.dropped, mk2);
  scale(first).x(1).y(1).time(0.3f).ease(linear);
  scale(second).x(1).y(1).time(0.3f).ease(linear);
  move(first).x(5.0738f).y(-1.9947f).time(0.3f).ease(linear);
  move(second).x(5.8044f).y(-2.0144f).time(0.35f).ease(linear).then("stepp7");
  attachTo(first, named("p", counter));
  attachTo(second, named("p", counter));
}

void scene6::stepp7() {
  pauseTweens("cs");
  if (counter > 4) return;
  playAnim("belt");
  move(named("p", counter)).x(11.41f).y(-2.0387f).time(1).delay(0.5f).ease(linear).then("stepp8");
}

void scene6::stepp8() {
  stopAnim("belt");
  btnTrue();
  if (counter > 3) {
    next();
    return;
  }
  move("SceneCamera").x(-4.8f).y(0).time(2).delay(0.5f).ease(linear);
  after(2.7, "pizzaMove1");
}

void scene6::btnTrue() {
  hide("hd1");
  hide("hd2");
  show("hu1");
  show("hu2");
}

void scene6::next() {
  log(" Next Btn comes in scene ");
  next1();
}

void scene6::next1() { presentNext(); }

}  // namespace dtd
