/*
 * Checks the topping scene: three bowls are dragged to their hoppers, then four pizzas are topped
 * by two handles each. Whole plays are compared by the times of their step lines, while the drag
 * tests steer the pointer themselves through holdAt, which places a bowl to the last bit so that
 * the edges of a drop box can be tried. Tests that look at a single phase script their way to its
 * step and read the objects there. The typed suite at the end runs one check on both this scene
 * and its tomato variant.
 */
#include <algorithm>
#include <cmath>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "game/interaction/drag/DragItem.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/base/Screen.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene6/scene6.h"

namespace dtd::test {
namespace {

// Unlike a missing name in h.rt->tryFind, an object without the component isn't an expected case
// here: need and the lookup both take it as given.
float alpha(SceneHarness& h, const std::string& name) { return h.obj(name).need<Sprite>().tint.a; }
bool tappable(SceneHarness& h, const std::string& name) { return h.obj(name).need<Button>().tappable; }

/// Times of every line with exactly this text.
std::vector<double> timesOf(const SceneHarness& h, const std::string& text) {
  // Lines are logged as time passes, so the times come out in rising order. A text that never came
  // gives an empty list.
  std::vector<double> out;
  for (const Line& l : h.lines)
    if (l.text == text) out.push_back(l.time);
  return out;
}

class Scene6 : public SceneTest<6> {
 protected:
  // The component's type and its object share a name; the lookup works only while scene 6 is open.
  scene6& controller() { return *h.obj("scene6").get<scene6>(); }
  // Steps such as stepp1 run once per pizza, and the timings below are those of the first one.
  double gap(const std::string& from, const std::string& to) const {
    return h.timeOf("step scene6." + to) - h.timeOf("step scene6." + from);
  }
};

TEST_F(Scene6, AutoplayFillsTheHoppersToppingsFourPizzasAndLeavesForScene7) {
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"bowl 1 Drag ", "bowl 1 debug", "bowl 2 Drag ", "bowl 2 debug",
                                              "bowl 3 Drag ", "bowl 3 debug", " Next Btn comes in scene "}));
  struct Gap {
    const char* from;
    const char* to;
    double seconds;
  };
  // The first phase: tip 0.8, the delayed row 2, upright 0.8, away 1.5, the next bowl 1.5; the camera 2 each way.
  for (const Gap g : {Gap{"step2", "step3", 0.8}, Gap{"step3", "step4", 2.0}, Gap{"step4", "step5", 0.8},
                      Gap{"step5", "step6", 1.5}, Gap{"step6", "step7", 1.5}, Gap{"step9", "step10", 2.0},
                      Gap{"step11", "step12", 1.5}, Gap{"step12", "step13", 2.0}, Gap{"step13", "step14", 1.5},
                      Gap{"step16", "step17", 2.0}, Gap{"step18", "step19", 1.5}, Gap{"step19", "pizzaMove1", 2.0},
                      // The first pizza: the second piece's flight, the camera, the olive, the pizza leaving.
                      Gap{"pizzaMove1", "stepp1", 1.0}, Gap{"handle1", "stepp3", 0.35}, Gap{"stepp3", "stepp4", 2.5},
                      Gap{"handle2", "stepp6", 1.0}, Gap{"stepp6", "stepp7", 0.35}, Gap{"stepp7", "stepp8", 1.5}})
    EXPECT_NEAR(gap(g.from, g.to), g.seconds, 1e-6) << g.from << " -> " << g.to;
  EXPECT_NEAR(h.timeOf("bowl 1 debug"), h.timeOf("step scene6.step2"), 1e-9) << "the drop calls step2 directly";
  // All the times are needed here, because these steps run once per pizza and timeOf gives a
  // single time.
  const auto stepp8 = timesOf(h, "step scene6.stepp8");
  const auto pizza = timesOf(h, "step scene6.pizzaMove1");
  ASSERT_EQ(stepp8.size(), 4u);
  ASSERT_EQ(pizza.size(), 4u) << "one from the first phase, three after the pizzas; never a fifth";
  // The first pizzaMove1 comes from the opening phase, so the list is shifted by one: entry i + 1
  // follows the end of pizza i. The fourth stepp8 has no pizza after it and presents Next instead.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(pizza[i + 1] - stepp8[i], 2.7, 1e-6) << i;
  EXPECT_NEAR(h.timeOf(" Next Btn comes in scene "), stepp8.back(), 1e-9);
  EXPECT_EQ(h.count("step scene6.handle1"), 4);
  EXPECT_EQ(h.count("step scene6.handle2"), 4);
  EXPECT_EQ(h.count("sound wellsound"), 1);
  EXPECT_EQ(h.count("particles pr3 play"), 1);
  const GameManager& g = h.game();
  // The flags that open the bowls for dragging, one per bowl, are closed again at the end.
  EXPECT_FALSE(g.p1 || g.p2 || g.p3);

  // Next stores 7 and both its bindings ask for the loading screen in one frame: one click restarted, one load.
  const auto clicks = timesOf(h, "sound click");
  ASSERT_GE(clicks.size(), 2u);
  // Equal to the last bit, since both clicks fall in one frame.
  EXPECT_EQ(clicks[clicks.size() - 1], clicks[clicks.size() - 2]);
  EXPECT_EQ(g.sceneNumber, 7);
  EXPECT_EQ(h.rt->buildIndex(), 10);
  ASSERT_EQ(h.play("wait 4.5"), "");
  EXPECT_EQ(h.count("load 7"), 1) << "the loading screen opens scene 7";
}

/// Presses the object where it stands and moves the pointer so that the held object stands exactly at (x, y):
/// the screen point is nudged by the last bits that the camera's conversions round away. Returns where it stood.
Vec3 holdAt(SceneHarness& h, const std::string& name, float x, float y) {
  const Camera& cam = *h.rt->mainCamera();
  // Kept as the return value and used for the grab offset, so it has to be read before the pointer
  // goes down.
  const Vec3 home = h.obj(name).worldPosition();
  const Vec2 press = cam.worldToScreen(home);
  const Vec3 grab = cam.screenToWorld(press);
  // A held object keeps its distance from the pointer. The round trip through screen space doesn't
  // give back quite the same point, so the offset is taken from grab and not assumed to be 0.
  const float ox = home.x - grab.x, oy = home.y - grab.y;
  Vec2 s = cam.worldToScreen({x - ox, y - oy, 0});
  // Moves by one representable float at a time until the sum is exactly x. The limit of 256 ends
  // the search if no float hits it, which is why callers compare the result.
  for (int i = 0; i < 256 && cam.screenToWorld(s).x + ox != x; ++i)
    s.x = std::nextafter(s.x, cam.screenToWorld(s).x + ox < x ? 1e9f : -1e9f);
  // Screen y grows downwards, so an object that stands too low needs a smaller y, the reverse of
  // the x case.
  for (int i = 0; i < 256 && cam.screenToWorld(s).y + oy != y; ++i)
    s.y = std::nextafter(s.y, cam.screenToWorld(s).y + oy < y ? -1e9f : 1e9f);
  h.rt->input().pointerDown(press);
  // The press needs a frame of its own; otherwise the move would arrive before the object had been
  // picked up.
  h.rt->step();
  h.rt->input().pointerMove(s);
  // The pointer is still down on return. A caller that wants a drop has to release it.
  h.run(0.1);
  return h.obj(name).worldPosition();
}

TEST_F(Scene6, BowlDropsAreAcceptedOnlyStrictlyInsideTheirOwnBox) {
  ASSERT_EQ(h.play("until \"step scene6.step1\" 3"), "");
  const Vec3 home = h.obj("bowl1").worldPosition();
  const int homeOrder = h.obj("bowl1").need<Sprite>().sortingOrder;
  struct Case {
    const char* name;
    float x, y;
  };
  // Each is let go where it was held; the box is -9.28 < x < -4.12 and -0.19 < y < 2.44.
  for (const Case c : {Case{"in the second hopper's box", 2, 1}, Case{"below the box", -6.5f, -0.5f},
                       Case{"on the right edge", -4.12f, 1}, Case{"on the bottom edge", -6.5f, -0.19f}}) {
    // The counts below are meant for this case alone, so the log starts empty each time.
    h.lines.clear();
    const Vec3 held = holdAt(h, "bowl1", c.x, c.y);
    // Exact on purpose: a bowl one bit inside -4.12 would be accepted, and the edge cases would no
    // longer try the edge.
    ASSERT_EQ(held.x, c.x) << c.name;
    ASSERT_EQ(held.y, c.y) << c.name;
    EXPECT_EQ(h.obj("bowl1").need<Sprite>().sortingOrder, 520) << c.name;
    h.rt->input().pointerUp();
    h.run(0.1);
    EXPECT_EQ(h.count("bowl 1 debug"), 0) << c.name;
    EXPECT_EQ(h.count("step scene6.step2"), 0) << c.name;
    // The flag has to stay set, or the bowl could not be picked up for the next case.
    EXPECT_TRUE(h.game().p1) << c.name;
    EXPECT_EQ(h.obj("bowl1").worldPosition(), (Vec3{home.x, home.y, 0})) << c.name << ": back home";
    EXPECT_EQ(h.obj("bowl1").need<Sprite>().sortingOrder, homeOrder) << c.name;
    EXPECT_EQ(alpha(h, "Arrow1"), 1.0f) << c.name;
    EXPECT_EQ(alpha(h, "Arrow"), 0.0f) << c.name;
    EXPECT_EQ(h.count("sound click"), 1) << c.name << ": every press clicks";
  }
  // 0.01 inside the right edge. There is no pointerUp: the bowl is taken while it is still held,
  // as soon as it is in the box, and moves to its place at (-5.72, 1.42).
  holdAt(h, "bowl1", -4.13f, 1);
  EXPECT_EQ(h.count("bowl 1 debug"), 1) << "just inside the edge it is taken";
  EXPECT_FLOAT_EQ(h.obj("bowl1").worldPosition().x, -5.72f);
  EXPECT_FLOAT_EQ(h.obj("bowl1").worldPosition().y, 1.42f);
}

TEST_F(Scene6, ADroppedBowlIsDeadToThePointer) {
  ASSERT_EQ(h.play("until \"step scene6.step1\" 3\ndrag bowl1 -6.5 1 0.6\nuntil \"step scene6.step3\" 2"), "");
  // The drag component itself is gone, not just switched off, so a press on the bowl finds nothing
  // to pick up.
  EXPECT_EQ(h.obj("bowl1").get<DragItem>(), nullptr);
  // Remembered because the drag above has already clicked; only a new click would be wrong.
  const int clicks = h.count("sound click");
  const Vec3 at = h.obj("bowl1").worldPosition();
  char script[120];
  // Presses at the place where the bowl stands now, in world units, then moves and lets go as a
  // player would.
  std::snprintf(script, sizeof script, "down %f %f\nmove -6 0\nwait 0.1\nup\nwait 0.1", at.x, at.y);
  ASSERT_EQ(h.play(script), "");
  EXPECT_EQ(h.count("sound click"), clicks);
  EXPECT_EQ(alpha(h, "Arrow"), 0.0f);
  EXPECT_EQ(alpha(h, "Arrow1"), 0.0f);
}

TEST_F(Scene6, PiecesTakeTheirRowOnlyAfterTheDelay) {
  // 1.7 s of the 2 s between step3 and step4, so the pieces have flown but the row is not set yet.
  ASSERT_EQ(h.play("until \"step scene6.step1\" 3\ndrag bowl1 -6.5 1 0.6\nuntil \"step scene6.step3\" 2\nwait 1.7"),
            "");
  for (int n = 1; n <= 4; ++n) {
    const Object& piece = h.obj("shimla" + std::to_string(n));
    EXPECT_EQ(piece.parent(), nullptr) << n;
    EXPECT_FLOAT_EQ(piece.worldPosition().x, -7.36f) << n << ": all four fly to one point";
    EXPECT_FLOAT_EQ(piece.worldPosition().y, 1.102f) << n;
  }
  ASSERT_EQ(h.play("until \"step scene6.step4\" 1"), "");
  // The fourth piece keeps its x of -7.36 and the others spread to the right of it; the height
  // changes slightly too, from 1.102 to 1.095.
  const float row[] = {-6.7f, -6.95f, -7.16f, -7.36f};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FLOAT_EQ(h.obj("shimla" + std::to_string(n)).worldPosition().x, row[n - 1]) << n;
    EXPECT_FLOAT_EQ(h.obj("shimla" + std::to_string(n)).worldPosition().y, 1.095f) << n;
  }
}

TEST_F(Scene6, HandlesAnswerOnlyBetweenTheirArrowAndTheTap) {
  // Stops before the first stepp1, when neither handle has its arrow yet.
  ASSERT_EQ(h.play(autoplayBefore("until \"step scene6.stepp1\"") + "tap hu1\ntap hu2\n"), "");
  EXPECT_EQ(h.count("step scene6.handle1") + h.count("step scene6.handle2"), 0) << "before their arrows";
  ASSERT_EQ(h.play("until \"step scene6.stepp1\" 12"), "");
  EXPECT_TRUE(tappable(h, "hu1"));
  EXPECT_FALSE(tappable(h, "hu2"));
  // The tap on hu2 falls into the first handle's window and must not count; the last tap tries hu1
  // again after it has gone down.
  ASSERT_EQ(h.play("tap hu1\ntap hu1\ntap hu2\nwait 0.3\ntap hu1"), "");
  EXPECT_EQ(h.count("step scene6.handle1"), 1);
  EXPECT_EQ(h.count("step scene6.handle2"), 0);
  EXPECT_EQ(alpha(h, "hu1"), 0.0f);
  EXPECT_EQ(alpha(h, "hd1"), 1.0f);
  // At stepp4 the roles are swapped: hu2 answers once, and hu1 stays closed until the next pizza.
  ASSERT_EQ(h.play("until \"step scene6.stepp4\" 5\ntap hu2\ntap hu2\ntap hu1"), "");
  EXPECT_EQ(h.count("step scene6.handle2"), 1);
  EXPECT_EQ(h.count("step scene6.handle1"), 1);
  ASSERT_EQ(h.play("until \"step scene6.stepp8\" 5"), "");
  // The sprites being up again doesn't open them: neither handle takes a tap until its arrow
  // returns.
  EXPECT_EQ(alpha(h, "hu1"), 1.0f) << "btnTrue puts both handles up";
  EXPECT_EQ(alpha(h, "hd2"), 0.0f);
  EXPECT_FALSE(tappable(h, "hu1") || tappable(h, "hu2"));
}

TEST_F(Scene6, EachPizzaUsesUpItsPiecesAndCarriesItsOwnToppings) {
  // Ends at stepp7, when the olives have landed and the pizza has not moved on yet.
  const std::string cycle = "until \"step scene6.stepp1\" 12\ntap hu1\nuntil \"step scene6.stepp4\" 5\ntap hu2\n"
                            "until \"step scene6.stepp7\" 3\n";
  ASSERT_EQ(h.play(autoplayBefore("until \"step scene6.stepp1\"")), "");
  std::vector<Vec3> jitter;
  for (int pizza = 1; pizza <= 4; ++pizza) {
    ASSERT_EQ(h.play(cycle), "") << pizza;
    EXPECT_EQ(controller().counter, pizza);
    // The loop kind sets the jitter apart from other tweens on the same object. One live match per
    // pizza is expected, which the size check after the loop confirms.
    for (const Tween& tw : h.rt->tweens().all())
      if (tw.target == &h.obj("cs") && !tw.dead && tw.loop == LoopKind::loop) jitter.push_back(tw.to);
    for (int n = 1; n <= 4; ++n) {
      // After pizza 2, pieces 1 and 2 of each kind are shrunk to 0 while 3 and 4 still have full
      // size.
      const float want = n <= pizza ? 0.0f : 1.0f;
      for (const char* kind : {"shimla", "laal", "olive"})
        EXPECT_FLOAT_EQ(h.obj(kind + std::to_string(n)).localScale().x, want) << "pizza " << pizza << " " << kind << n;
    }
    const Object& p = h.obj("p" + std::to_string(pizza));
    for (int piece = 1; piece <= 8; ++piece) {
      // Two pieces per pizza: the third one gets 5 and 6. Lower numbers are left out here, as they
      // were checked in their own round.
      const bool mine = piece == 2 * pizza - 1 || piece == 2 * pizza;
      for (const char* kind : {"sh", "ol"}) {
        const Object& o = h.obj(kind + std::to_string(piece));
        if (mine) {
          EXPECT_EQ(o.parent(), &p) << "pizza " << pizza << " " << kind << piece;
        } else if (piece > 2 * pizza) {
          EXPECT_EQ(o.parent(), nullptr) << "pizza " << pizza << " " << kind << piece << " waits for its pizza";
        }
      }
    }
    EXPECT_FLOAT_EQ(h.obj("ol" + std::to_string(2 * pizza)).localScale().x, 1.0f);
  }
  ASSERT_EQ(jitter.size(), 4u);
  for (const Vec3& t : jitter) {
    EXPECT_GE(t.x, 4.54f);
    EXPECT_LE(t.x, 4.9f);
    EXPECT_GE(t.y, 1.11f);
    EXPECT_LE(t.y, 2.3f);
  }
  EXPECT_NE(jitter[0], jitter[1]) << "drawn anew for each pizza";
  // The 4 s are longer than the 2.7 s after which a further pizza would start, so a fifth one
  // would show in the count below.
  ASSERT_EQ(h.play("until \" Next Btn comes in scene \" 3\nwait 4"), "");
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 4.8f) << "the camera stays at the second station";
  EXPECT_GT(h.obj("p4").worldPosition().x, 11.0f);
  EXPECT_EQ(h.obj("ol8").parent(), &h.obj("p4"));
  EXPECT_EQ(h.count("step scene6.pizzaMove1"), 4);
}

TEST_F(Scene6, NextWithoutTheStoredChoiceStillGoesThroughTheLoadingScreen) {
  // play alone (as a button without the scene choice would) keeps sceneNumber: the loading screen then opens it.
  h.game().sceneNumber = 0;
  ASSERT_EQ(h.play("wait 0.1"), "");
  h.rt->runStep(h.obj("scene6"), "play");
  ASSERT_EQ(h.play("wait 0.1"), "");
  EXPECT_EQ(h.rt->buildIndex(), 10);
  EXPECT_EQ(h.game().sceneNumber, 0);
}

// While its toppings fall, the pizza under them is drawn at least a third of the screen wide, on the olive scene
// and on its tomato variant, at both stations.
template <class Scene>
class ToppingsRead : public Scene {};
using OliveAndTomato = ::testing::Types<SceneTest<6, WatchedHarness>, SceneTest<11, WatchedHarness>>;
// The same body is built once per scene; kIndex of the type tells which one is running.
TYPED_TEST_SUITE(ToppingsRead, OliveAndTomato);

TYPED_TEST(ToppingsRead, ThePizzaUnderTheFallingToppingsIsAThirdOfTheScreenWide) {
  // The base class depends on a template parameter, so its members are reached through this.
  WatchedHarness& w = this->h;
  // Both scenes use the same step names and differ only in the controller's name before the dot.
  const std::string controller = TypeParam::kIndex == 6 ? "scene6" : "scene61";
  const auto step = [&](const char* name) { return w.count("step " + controller + "." + name); };
  int falling = 0;
  float narrowest = kScreenWidth;
  w.afterFrame = [&] {
    // A drop is under way while its starting step has run once more than its ending one. After
    // handle1 the counts are 1 and 0, and at stepp3 they are equal again; this works for any pizza
    // without a reset.
    const bool first = step("handle1") > step("stepp3"), second = step("stepp6") > step("stepp7");
    if (!first && !second) return;
    ++falling;
    float widest = 0;  // the pizza being topped; the others wait off to the side
    // With no pizza drawn, widest stays 0 and so does narrowest, which fails the check at the end.
    for (const DrawCommand& c : w.art("s6_pizza")) widest = std::max(widest, c.size.x);
    narrowest = std::min(narrowest, widest);
  };
  ASSERT_EQ(this->playToNext(), "");
  // 0.35 s at 60 frames a second is 21 frames, and two drops on each of four pizzas make 168. The
  // exact number shows that no frame of a drop was missed.
  EXPECT_EQ(falling, 4 * (21 + 21)) << "the frames of eight drops of 0.35 s";
  EXPECT_GE(narrowest, kScreenWidth / 3);
}

}  // namespace
}  // namespace dtd::test
