#include <algorithm>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene7/scene7.h"

namespace dtd::test {
namespace {

class Scene7 : public SceneTest<7, WatchedHarness> {
 protected:
  float alpha(const std::string& name) const { return h.obj(name).need<Sprite>().tint.a; }
};

TEST_F(Scene7, AutoplayBakesSixPizzasAndOpensScene8) {
  ASSERT_EQ(h.play(autoplay()), "");
  std::vector<std::string> expected;
  for (int i = 1; i <= 6; ++i) {
    expected.push_back("Pizza " + std::to_string(i) + " drag");
    expected.push_back("plate mini debug ");
  }
  for (int i = 1; i <= 6; ++i) {
    expected.push_back("baked pizza " + std::to_string(i) + " drag");
    expected.push_back("Dough debug " + std::to_string(i));
  }
  EXPECT_EQ(h.gameLines(), expected);
  // Each placement sends the next raw pizza at once; it arrives 1 s later.
  const auto placed = h.timesOf("plate mini debug ");
  ASSERT_EQ(placed.size(), 6u);
  for (int i = 2; i <= 5; ++i)
    EXPECT_NEAR(h.timeOf("Pizza " + std::to_string(i + 1) + " drag") - placed[static_cast<std::size_t>(i - 1)], 1.0,
                1e-6);
  // After the sixth: 1 s, the 1 s pan, 2 s until the first baked pizza can be dragged.
  EXPECT_NEAR(h.timeOf("step scene7.cameraMove2") - placed[5], 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene7.cameraMove2", "step scene7.spriteChange"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene7.spriteChange", "baked pizza 1 drag"), 2.0, 1e-6);
  // A baked pizza waits 1.25 s on the belt and leaves in 1 s; the closing routine 1 s after the sixth has left.
  for (int i = 1; i <= 5; ++i)
    EXPECT_NEAR(h.gap("Dough debug " + std::to_string(i), "baked pizza " + std::to_string(i + 1) + " drag"), 2.25, 1e-6);
  EXPECT_NEAR(h.gap("Dough debug 6", "step scene7.next"), 3.25, 1e-6);
  EXPECT_EQ(h.count("sound tasksound"), 12);
  EXPECT_EQ(h.count("particles prtt play"), 6);
  EXPECT_EQ(h.count("particles prtt1 play"), 6);
  EXPECT_LT(h.timeOf("sound nicesound"), h.timeOf("particles star2 play") + 1e-9);
  std::vector<std::string> texts;
  for (const Line& l : h.lines) texts.push_back(l.text);
  const auto load = std::find(texts.begin(), texts.end(), "load 8");
  ASSERT_NE(load, texts.end());
  EXPECT_EQ(std::vector<std::string>(load - 2, load + 1),
            (std::vector<std::string>{"step scene7.play", "sound click", "load 8"}));
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

TEST_F(Scene7, EndStateAfterTheSixthHasLeft) {
  ASSERT_EQ(playToNext(), "");
  for (int i = 1; i <= 6; ++i) {
    const std::string p = "p" + std::to_string(i);
    SCOPED_TRACE(p);
    EXPECT_EQ(alpha(p), 0.0f);
    EXPECT_EQ(alpha(p + "a"), 0.0f) << "swapped for the baked one at the pan";
    EXPECT_EQ(alpha(p + "ab"), 0.0f);
    EXPECT_FLOAT_EQ(h.obj(p + "aa").worldPosition().x, 12.4117f);
    EXPECT_EQ(alpha("Arrow" + std::to_string(i)), 0.0f);
  }
  EXPECT_EQ(alpha("Arrow7"), 0.0f);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(h.obj("scene7").need<scene7>().counter, 0);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().x, 4.18f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().y, -1.58f);
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 2.11f);
}

// Each case plays from a fresh scene to the moment its pizza can be dragged, presses on it, moves the finger
// through the given world points (one frame each) and looks while the finger is still down, then lets go.
TEST(Scene7Edges, DropBoxesAreStrictWorldRectanglesAndMissesGoHome) {
  struct Case {
    const char* what;
    const char* item;    // pressed on
    const char* before;  // the autoplay up to this line is played first
    std::vector<Vec2> path;
    bool accepted;
  };
  const char* rawTurn = "drag p1 ";
  const char* bakedTurn = "drag p1ab ";
  const Case cases[] = {
      {"raw: let go beside the oven", "p1", rawTurn, {{-3, 0}}, false},
      {"raw: just left of the oven", "p1", rawTurn, {{-2.30f, 0}}, false},
      {"raw: just inside its left side", "p1", rawTurn, {{-2.26f, 0}}, true},
      {"raw: just above the oven", "p1", rawTurn, {{-3, 1.43f}, {0, 1.43f}}, false},
      {"raw: just below its top", "p1", rawTurn, {{-3, 1.39f}, {0, 1.39f}}, true},
      {"raw: just below the oven", "p1", rawTurn, {{0, -1.99f}}, false},
      {"raw: just right of the oven", "p1", rawTurn, {{-3, 2}, {2.29f, 2}, {2.29f, 0}}, false},
      {"raw: just inside its right side", "p1", rawTurn, {{-3, 2}, {2.25f, 2}, {2.25f, 0}}, true},
      {"baked: let go in the oven", "p1ab", bakedTurn, {{0, 0}}, false},
      {"baked: just left of the belt", "p1ab", bakedTurn, {{2.44f, -1.7f}}, false},
      {"baked: just inside its left side", "p1ab", bakedTurn, {{2.48f, -1.7f}}, true},
      {"baked: just above the belt", "p1ab", bakedTurn, {{4.3f, -0.42f}}, false},
      {"baked: just below its top", "p1ab", bakedTurn, {{4.3f, -0.46f}}, true},
      {"baked: just right of the belt", "p1ab", bakedTurn, {{4, 1}, {6.93f, 1}, {6.93f, -1.7f}}, false},
      {"baked: just inside its right side", "p1ab", bakedTurn, {{4, 1}, {6.89f, 1}, {6.89f, -1.7f}}, true},
      {"baked: just below the belt", "p1ab", bakedTurn, {{4, -3.2f}, {4.3f, -2.88f}}, false},
      {"baked: one that is not its turn", "p2ab", bakedTurn, {{4.3f, -1.7f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneHarness h(DTD_ASSET_DIR "/scenes");
    h.boot(7);
    const std::string before = Scene7::autoplayBefore(c.before);
    ASSERT_EQ(h.play(before + "wait 0.1\n"), "");
    const std::string item = c.item;
    const bool raw = item == "p1";
    const Vec3 home = h.obj(item).worldPosition();
    std::string script = "down " + std::to_string(home.x) + " " + std::to_string(home.y) + "\n";
    for (const Vec2 p : c.path) script += "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    ASSERT_EQ(h.play(script), "");
    const std::string log = raw ? "plate mini debug " : "Dough debug 1";
    const std::string swapped = raw ? "p1a" : "p1aa";
    EXPECT_EQ(h.count(log), c.accepted ? 1 : 0);
    EXPECT_EQ(h.obj(item).need<Sprite>().tint.a, c.accepted ? 0.0f : 1.0f) << "vanishes under the finger";
    EXPECT_EQ(h.obj(swapped).need<Sprite>().tint.a, c.accepted ? 1.0f : 0.0f);
    ASSERT_EQ(h.play("up\nwait 1.5\n"), "");
    const Vec3 p = h.obj(item).worldPosition();
    if (!c.accepted) {
      EXPECT_FLOAT_EQ(p.x, home.x) << "back where it waited";
      EXPECT_FLOAT_EQ(p.y, home.y);
      const std::string itemArrow = raw ? "Arrow7" : "Arrow1";
      EXPECT_EQ(h.obj(itemArrow).need<Sprite>().tint.a, 1.0f);
      EXPECT_EQ(h.obj("Arrow").need<Sprite>().tint.a, 0.0f);
      EXPECT_EQ(h.count(raw ? "Pizza 2 drag" : "baked pizza 2 drag"), 0) << "the next one waits for this one";
    } else {
      EXPECT_EQ(h.obj(item).get<BoxCollider>(), nullptr) << "a placed pizza takes no more presses";
      EXPECT_EQ(h.obj("Arrow").need<Sprite>().tint.a, 0.0f);
    }
  }
}

TEST_F(Scene7, BakedPizzaCanBeTakenFromWhereTheRawOneWasPlaced) {
  // The raw pizza is dropped exactly on its baking place (one jump into the oven), so the hidden raw pizza, held
  // higher, lies over the baked one that appears there.
  ASSERT_EQ(h.play(autoplayBefore("drag p1 ") + "wait 0.1\ndown -4.4969 -2.0648\nmove -1.5 0.55\nup\n"), "");
  EXPECT_FLOAT_EQ(h.obj("p1").worldPosition().x, -1.5f);
  const std::string rest = autoplayFrom("until \"Pizza 2 drag\"");
  ASSERT_EQ(h.play(rest.substr(0, rest.find("drag p2ab")) + "wait 0.1\n"), "");
  EXPECT_EQ(h.count("Dough debug 1"), 1);
}

// Each drop's burst comes from where the pizza now lies: the oven place it filled, or the outgoing belt.
TEST_F(Scene7, EachDropBurstsFromThePlaceThatTookIt) {
  struct Burst {
    const char* emitter;
    const char* trace;
    const char* place;  // the companion shown where the pizza landed: "p" + i + this
  };
  const Burst bursts[] = {{"prtt", "particles prtt play", "a"}, {"prtt1", "particles prtt1 play", "aa"}};
  int seen[2] = {0, 0}, checked = 0;
  std::vector<std::string> wrong;
  h.afterFrame = [&] {
    for (int b = 0; b < 2; ++b) {
      const int n = h.count(bursts[b].trace);
      if (n == seen[b]) continue;
      seen[b] = n;
      // the pizzas go in and come out in order: the n-th burst is pizza n's
      const Vec3 at = h.obj("p" + std::to_string(n) + bursts[b].place).worldPosition();
      const auto particles = h.obj(bursts[b].emitter).need<ParticleSystem>().particles();
      if (particles.empty()) wrong.push_back(std::string(bursts[b].emitter) + " emitted nothing");
      for (const Particle& p : particles) {
        ++checked;
        if (std::abs(p.position.x - at.x) > 0.2f || std::abs(p.position.y - at.y) > 0.2f)
          wrong.push_back(std::string(bursts[b].emitter) + " " + std::to_string(n) + " at " +
                          std::to_string(p.position.x) + ", " + std::to_string(p.position.y));
      }
    }
  };
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_EQ(seen[0], 6);
  EXPECT_EQ(seen[1], 6);
  EXPECT_GT(checked, 12 * 10);
  EXPECT_EQ(wrong, std::vector<std::string>{}) << "particles in their first frame, away from the pizza's place";
}

}  // namespace
}  // namespace dtd::test
