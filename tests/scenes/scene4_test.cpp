/*
 * Plays the sauce and cheese scene from short text scripts and compares what it logged, drew and
 * left behind with expected values. A script moves the runtime on frame by frame through the
 * harness h, the scene's steps leave timed lines in h.lines, and count and timeOf read those lines
 * back. State that leaves no line, such as parents, scales, tints and running tweens, is read from
 * the live objects between two scripts. The order of scripts inside a test therefore matters: each
 * goes on from where the one before it stopped.
 */
#include <algorithm>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene4/scene4.h"

namespace dtd::test {
namespace {

// The named object must carry a Button, since the pointer from get is used at once; the same holds
// for the Sprite below.
bool tappable(SceneHarness& h, const char* name) { return h.obj(name).get<Button>()->tappable; }
float alpha(SceneHarness& h, const char* name) { return h.obj(name).get<Sprite>()->tint.a; }

// The 4 is the scene's build index, the number that h.rt->buildIndex() gives while the scene is
// open.
class Scene4 : public SceneTest<4, WatchedHarness> {
 protected:
  // Looks the component up on each call, so it works only while scene 4 is the open scene.
  scene4& controller() { return *h.obj("GameController").get<scene4>(); }
};

TEST_F(Scene4, AutoplayReachesNextAndRequestsScene5) {
  EXPECT_EQ(h.play(autoplay()), "");
  EXPECT_EQ(h.count("step scene4.handle1"), 4);
  EXPECT_EQ(h.count("step scene4.handle2"), 4);
  EXPECT_EQ(h.count(" Next Btn comes in scene "), 1);
  EXPECT_EQ(h.count("step scene4.pizzaMove1"), 3) << "the first runs from start, never a fifth";
  EXPECT_GT(h.timeOf("load 5"), h.timeOf(" Next Btn comes in scene "));
  EXPECT_EQ(h.count("sound yeee"), 1);
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
  EXPECT_EQ(h.rt->buildIndex(), 5);
}

TEST_F(Scene4, FirstPizzaTimeline) {
  // Each step's time follows from the tween times and delays of the step before it.
  ASSERT_EQ(h.play("until \"step scene4.step1\" 2\ntap hu1\nuntil \"step scene4.step4\" 5\ntap hu2\n"
                   "until \"step scene4.pizzaMove1\" 10"),
            "");
  const double tap1 = h.timeOf("step scene4.handle1");
  const double tap2 = h.timeOf("step scene4.handle2");
  const double step8 = h.timeOf("step scene4.step8");
  // The 1 s wait is counted from the end of the first frame, hence one sixtieth of a second on
  // top.
  EXPECT_NEAR(h.timeOf("step scene4.step1"), 1.0 + 1 / 60.0, 1e-6);
  EXPECT_NEAR(h.timeOf("step scene4.step3") - tap1, 1.3, 1e-6);
  EXPECT_NEAR(h.timeOf("step scene4.step4") - tap1, 3.3, 1e-6);
  EXPECT_NEAR(h.timeOf("step scene4.step6") - tap2, 1.0, 1e-6);
  EXPECT_NEAR(h.timeOf("step scene4.step7") - tap2, 1.35, 1e-6);
  // Counted from the second tap: 1.0 s to step6, 0.35 s more to step7 and 1.5 s more to step8 make
  // 2.85.
  EXPECT_NEAR(step8 - tap2, 2.85, 1e-6);
  EXPECT_NEAR(h.timeOf("step scene4.pizzaMove1") - step8, 2.7, 1e-6);
  EXPECT_EQ(controller().counter, 2);
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, -4.8f) << "the camera is back before the next pizza";
}

TEST_F(Scene4, HandlesIgnoreTapsOutsideTheirWindow) {
  // Before its arrow shows, and a second time for the same pizza, a handle does nothing.
  ASSERT_EQ(h.play("wait 0.5\ntap hu1\ntap hu2"), "");
  // Half a second is too early for either handle, because step1 comes only after about 1 s.
  EXPECT_EQ(h.count("step scene4.handle1"), 0);
  EXPECT_EQ(h.count("step scene4.handle2"), 0);
  EXPECT_FALSE(tappable(h, "hu1"));
  ASSERT_EQ(h.play("until \"step scene4.step1\" 2"), "");
  EXPECT_TRUE(tappable(h, "hu1"));
  EXPECT_EQ(alpha(h, "Arrow1"), 1.0f);
  // Two taps in a row catch a handle that closes late; the third, 0.2 s on, catches one that opens
  // again.
  ASSERT_EQ(h.play("tap hu1\ntap hu1\nwait 0.2\ntap hu1"), "");
  EXPECT_EQ(h.count("step scene4.handle1"), 1);
  EXPECT_FALSE(tappable(h, "hu1"));
  EXPECT_EQ(alpha(h, "Arrow1"), 0.0f);
  EXPECT_EQ(alpha(h, "hu1"), 0.0f);
  EXPECT_EQ(alpha(h, "hd1"), 1.0f);
}

TEST_F(Scene4, CheeseAndSauceGoToTheRightPizza) {
  const char* cycle = "until \"step scene4.step1\" 8\ntap hu1\nuntil \"step scene4.step4\" 5\ntap hu2\n"
                      "until \"step scene4.step6\" 3\n";
  std::vector<float> blockScales;
  for (int pizza = 1; pizza <= 4; ++pizza) {
    ASSERT_EQ(h.play(cycle), "") << "pizza " << pizza;
    h.lines.clear();
    // Read at step6 of each pizza, so the list gets one scale per pizza: 0.8 after the first, down
    // to 0.2 after the fourth.
    blockScales.push_back(h.obj("cb").localScale().x);
    if (pizza == 3) {
      // The pieces need 0.35 s from step6 to step7, so after 0.4 s they have landed and changed
      // parent.
      ASSERT_EQ(h.play("wait 0.4"), "");
      const Object& p3 = h.obj("p3");
      for (const char* part : {"ketchup3", "chees5", "chees6"})
        EXPECT_EQ(h.obj(part).parent(), &p3) << part;
      EXPECT_FLOAT_EQ(h.obj("chees5").localScale().x, 1.0f);
      // Pizza 3 owns pieces 2 * 3 - 1 and 2 * 3, that is 5 and 6. The sixth lands about 0.228 to
      // the right of the pizza's centre, while the seventh still waits for pizza 4.
      EXPECT_NEAR(h.obj("chees6").worldPosition().x - p3.worldPosition().x, 5.8652f - 5.6371f, 1e-4);
      EXPECT_EQ(h.obj("chees7").parent(), nullptr);
    }
  }
  // careful: compared in single precision, as the running sum of 0.2 steps is
  EXPECT_FLOAT_EQ(blockScales.front(), 1 - 0.2f);
  EXPECT_FLOAT_EQ(blockScales.back(), 1 - (0.2f + 0.2f + 0.2f + 0.2f));
}

TEST_F(Scene4, JitterTargetIsDrawnAnewWithinItsBox) {
  const char* cycle = "until \"step scene4.step1\" 12\ntap hu1\nuntil \"step scene4.step4\" 5\ntap hu2\nwait 0.05\n";
  std::vector<Vec3> targets;
  for (int pizza = 1; pizza <= 3; ++pizza) {
    h.lines.clear();
    ASSERT_EQ(h.play(cycle), "");
    // A dead tween on the same target may still be in the list from the pizza before, so it is
    // passed over. Just the target point is kept, as the pointer is of no use once play goes on.
    const Tween* jitter = nullptr;
    for (const Tween& tw : h.rt->tweens().all())
      if (tw.target == &h.obj("cs") && !tw.dead) jitter = &tw;
    ASSERT_NE(jitter, nullptr);
    EXPECT_EQ(jitter->loop, LoopKind::loop);
    targets.push_back(jitter->to);
  }
  for (const Vec3& t : targets) {
    EXPECT_GE(t.x, 4.657f);
    EXPECT_LE(t.x, 6.33f);
    EXPECT_GE(t.y, 0.424f);
    EXPECT_LE(t.y, 0.937f);
  }
  EXPECT_NE(targets[0], targets[1]);
  EXPECT_NE(targets[1], targets[2]);
}

TEST_F(Scene4, EndsAtTheCheeseStationWithNextPresented) {
  ASSERT_EQ(h.play(autoplayBefore("until")), "");
  // The extra 1.5 s lets Next reach its resting place, so that the position is exact while the
  // pulse already changes its scale.
  ASSERT_EQ(h.play("until \" Next Btn comes in scene \" 10\nwait 1.5"), "");
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 4.8f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().x, 7.96f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().y, -1.53f);
  EXPECT_GT(h.obj("next").localScale().x, 1.0f) << "the pulse is running";
  // btnTrue restored both up sprites, yet neither handle is tappable.
  EXPECT_EQ(alpha(h, "hu1"), 1.0f);
  EXPECT_EQ(alpha(h, "hd2"), 0.0f);
  EXPECT_FALSE(tappable(h, "hu1"));
  EXPECT_FALSE(tappable(h, "hu2"));
  const double end = h.timeOf(" Next Btn comes in scene ");
  ASSERT_EQ(h.play("wait 5"), "");
  EXPECT_EQ(h.count("step scene4.pizzaMove1"), 3);
  // The count alone can't tell when a step ran, so the times are checked too: no new pizza may
  // start once Next has been presented.
  for (const Line& l : h.lines) EXPECT_FALSE(l.time > end && l.text == "step scene4.pizzaMove1");
  // At 60 frames a second, 60 * 40 stands for 40 s of play, or 2400 locks.
  EXPECT_GT(h.device.landscapeLocks, 60 * 40) << "the controller locks landscape every frame";
}

TEST_F(Scene4, HomeGoesToTheMenuThroughTheLoadingScreen) {
  ASSERT_EQ(h.play("wait 0.5\ntap home"), "");
  EXPECT_EQ(h.count("step NextScene.NextsceneCalling"), 1);
  EXPECT_EQ(h.count("sound click"), 1);
  EXPECT_EQ(h.count("load 10"), 1);
}

// Each base rides the belt on the plate scene 3 served it on: a plate of the same art and size under it, centred on
// it and drawn just before it, wherever it goes.
TEST_F(Scene4, TheBasesArriveOnScene3sPlates) {
  // A second harness opens scene 3 just to read the plate's art and size there. It has to live to
  // the end of the test, because served refers to a sprite inside it.
  SceneHarness plating(DTD_ASSET_DIR "/scenes");
  plating.boot(3);
  const Sprite& served = plating.obj("p1a").need<Sprite>();
  int seen = 0, underEach = 0;
  h.afterFrame = [&] {
    if (h.rt->buildIndex() != 4) return;
    const auto& all = h.drawn.commands();
    // The commands stand in drawing order, so searching only from the beginning up to c finds
    // plates drawn under the base. A plate drawn after it doesn't count.
    for (auto c = all.begin(); c != all.end(); ++c) {
      if (c->text != "pizza_base") continue;
      ++seen;
      underEach += std::any_of(all.begin(), c, [&](const DrawCommand& plate) {
        return plate.text == served.art && std::abs(plate.center.x - c->center.x) < 0.5f &&
               std::abs(plate.center.y - c->center.y) < 0.5f && plate.size.x > c->size.x;
      });
    }
  };
  ASSERT_EQ(playToNext(), "");
  // This counts bases, not frames: a frame that draws four bases adds four. It also keeps the next
  // check from passing with 0 equal to 0.
  EXPECT_GT(seen, 600) << "bases drawn, frame after frame";
  EXPECT_EQ(underEach, seen);
  for (int i = 1; i <= 4; ++i) {
    const Object& base = h.obj("p" + std::to_string(i));
    ASSERT_EQ(base.children().size(), 4u) << "its plate, its sauce and its two cheese pieces ride on it";
    // The plate has to be the first child; the sauce and cheese join the base later and come after
    // it.
    const Sprite& plate = base.children().front()->need<Sprite>();
    EXPECT_EQ(plate.art, served.art) << i;
    EXPECT_EQ(plate.size.x, served.size.x) << i;
    EXPECT_EQ(plate.size.y, served.size.y) << i;
  }
}

}  // namespace
}  // namespace dtd::test
