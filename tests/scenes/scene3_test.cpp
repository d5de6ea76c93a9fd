/*
 * Runs scripted drags through scene 3, where four times over a plate is put down, a dough is laid
 * on it and the loaded plate leaves. The autoplay test checks the order and timing of the log and
 * then the final state of the objects; the others stop at single drags to check the box's edge, a
 * release outside it and the place of the target arrow. A dough can be dragged only once its plate
 * is down, so scripts that need a dough put the plate down first. What shows only during a hold is
 * captured with probe lines and read back through probedAt.
 */
#include "scenes/SceneTest.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene3/s3_Drag1.h"
#include "scenes/scene3/s3_Drag2.h"
#include "scenes/scene3/scene3.h"

namespace dtd::test {
namespace {

float alpha(const SceneHarness& h, const std::string& name) { return h.obj(name).need<Sprite>().tint.a; }
int order(const SceneHarness& h, const std::string& name) { return h.obj(name).need<Sprite>().sortingOrder; }
std::string named(int i, const char* prefix) { return prefix + std::to_string(i); }

/// The world position that a probe line of the object reported last.
bool probedAt(const SceneHarness& h, const std::string& name, const std::string& pos) {
  // Overwritten by every matching line, so an earlier match does not count if the last probe shows
  // another place. The space after the name keeps "Arrow" from matching "Arrow1". pos is compared
  // as text and needs four decimals, as in "4.9400,-1.6500".
  bool seen = false;
  for (const Line& l : h.lines)
    if (l.text.rfind("probe " + name + " ", 0) == 0) seen = l.text.find("pos=(" + pos + ",") != std::string::npos;
  return seen;
}

using Scene3 = SceneTest<3>;

TEST_F(Scene3, AutoplayPlatesFourDoughsAndOpensScene4) {
  // Up to the Next button: after its tap the next scene replaces this one.
  ASSERT_EQ(playToNext(), "");
  std::vector<std::string> expected;
  // Each round logs four lines in a fixed order: plate offered, plate accepted, dough offered,
  // dough accepted.
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    expected.insert(expected.end(),
                    {"Plate Mini " + n + " drag", "plate mini debug " + n, "Dough " + n + " drag", "Dough debug " + n});
  }
  expected.push_back("next btn comes in scene3 ");
  EXPECT_EQ(h.gameLines(), expected);

  const auto arrived = h.timesOf("step scene3.cameraMove");
  const auto loaded = h.timesOf("step scene3.plateMove1");
  const auto left = h.timesOf("step scene3.itemMove1");
  // The loop below indexes all three lists by round, so a missing entry has to stop the test here.
  ASSERT_EQ(arrived.size(), 4u);
  ASSERT_EQ(loaded.size(), 4u);
  ASSERT_EQ(left.size(), 4u) << "the first runs from the start, then one after each loaded plate";
  EXPECT_NEAR(arrived[0], 1.5 + 1 / 60.0, 1e-6) << "the first dough's 1.5 s on the belt, begun in the first frame";
  EXPECT_LT(h.timeOf("plate mini debug 1"), arrived[0] + 2) << "the first plate goes down while the camera pans";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(left[i] - loaded[i], 2.35, 1e-6) << "plate " << i + 1 << " waits 1.35 s and leaves in 1 s";
    // After the fourth plate no dough follows, so there is no next arrival to compare. The 3.85 s
    // below is the sum of the steps: 1.35 s of waiting, 1 s of leaving and 1.5 s for the next
    // dough on the belt.
    if (i < 3) {
      EXPECT_NEAR(arrived[i + 1] - left[i], 1.5, 1e-6) << "dough " << i + 2;
      EXPECT_NEAR(h.timeOf("Plate Mini " + std::to_string(i + 2) + " drag") -
                      h.timeOf("Dough debug " + std::to_string(i + 1)),
                  3.85, 1e-6)
          << "from a dough's acceptance to the next plate's arrow";
    }
  }
  EXPECT_NEAR(h.timeOf("step scene3.next") - left[3], 1.0, 1e-6);
  EXPECT_LT(h.timeOf("sound nicesound"), h.timeOf("particles star2 play") + 1e-9);
  EXPECT_EQ(h.obj("scene3").need<scene3>().counter, 0) << "the closing routine resets it";
  EXPECT_EQ(h.errors(), std::vector<std::string>{}) << "no fifth dough or plate looked up";
  // Eight sounds are four plates plus four doughs, while each of the two particle systems plays
  // four times.
  EXPECT_EQ(h.count("sound tasksound"), 8);
  EXPECT_EQ(h.count("particles prtt play"), 4);
  EXPECT_EQ(h.count("particles prtt1 play"), 4);
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 2.33f);
  for (int i = 1; i <= 4; ++i) {
    // For i = 1 these are "d1", "p1" and "p1a". The dragged p1 ends invisible and p1a is shown in
    // its stead; the dough becomes a child of p1a, which is why both end at the same world x.
    const std::string d = named(i, "d"), p = named(i, "p"), placed = named(i, "p") + "a";
    EXPECT_EQ(h.obj(d).parent(), &h.obj(placed)) << d << " stays on its plate";
    EXPECT_FLOAT_EQ(h.obj(placed).worldPosition().x, 12.4117f) << placed;
    EXPECT_FLOAT_EQ(h.obj(d).worldPosition().x, 12.4117f) << d << " rode off with its plate";
    EXPECT_EQ(alpha(h, p), 0.0f) << p;
    EXPECT_EQ(alpha(h, placed), 1.0f) << placed;
    EXPECT_EQ(order(h, p), 300) << p << " keeps the held order";
    EXPECT_EQ(order(h, d), 300) << d << " keeps the held order";
  }
  ASSERT_EQ(playFromNext(), "");
  EXPECT_GT(h.timeOf("load 4"), h.timeOf("step scene3.next"));
}

TEST_F(Scene3, EdgeCases) {
  // Wait out the pan, so that the box edges below land on whole pixels and back exactly.
  const std::string ready = "until \"Plate Mini 1 drag\" 3\nwait 2.1\n";
  struct Case {
    const char* what;
    std::string script;
    const char* accepted;
    int count;
  };
  // The first and third rows are run again by index below, so keep their places when adding cases.
  // Acceptance needs x below 7.21: the second row differs from the first only in ending at 7.2.
  const Case cases[] = {
      {"the plate on the box's right edge", ready + "down 6.7 0.37\nmove 7.21 -2\nmove 7.21 -2\n",
       "plate mini debug 1", 0},
      {"the plate just inside that edge", ready + "down 6.7 0.37\nmove 7.21 -2\nmove 7.2 -2\n", "plate mini debug 1",
       1},
      {"the dough before its plate", ready + "drag d1 4.94 -2.15 0.5\n", "Dough debug 1", 0},
      {"the dough once its plate is down", ready + "drag p1 4.94 -2.15 0.5\ndrag d1 4.94 -2.15 0.5\n",
       "Dough debug 1", 1},
  };
  for (const Case& c : cases) {
    SceneHarness run(DTD_ASSET_DIR "/scenes");
    run.boot(3);
    ASSERT_EQ(run.play(c.script), "") << c.what;
    EXPECT_EQ(run.count(c.accepted), c.count) << c.what;
  }
  // A count of 0 alone would also fit a plate that stopped short of the box, so this run confirms
  // that it stands at exactly 7.21.
  SceneHarness edge(DTD_ASSET_DIR "/scenes");
  edge.boot(3);
  ASSERT_EQ(edge.play(cases[0].script), "");
  EXPECT_EQ(edge.obj("p1").worldPosition().x, 7.21f) << "the edge case really stands on the edge";
  EXPECT_NE(edge.obj("p1").get<s3_Drag1>(), nullptr);
  SceneHarness early(DTD_ASSET_DIR "/scenes");
  early.boot(3);
  // Likewise for the dough: it was not accepted because it never moved from its place on the belt,
  // not because the drag missed.
  ASSERT_EQ(early.play(cases[2].script), "");
  EXPECT_FLOAT_EQ(early.obj("d1").worldPosition().x, -1.0654f) << "a dough without its drag stays on the belt";
}

TEST_F(Scene3, LetGoOutsideGoesHomeWithItsArrowShown) {
  struct Case {
    const char* item;
    const char* itemArrow;
    const char* before;
  };
  // The dough's row first puts the plate down, since without that the dough would not follow the
  // pointer.
  const Case cases[] = {
      {"p1", "Arrow1", "until \"Plate Mini 1 drag\" 3\nwait 2.1\n"},
      {"d1", "Arrow7", "until \"Plate Mini 1 drag\" 3\nwait 2.1\ndrag p1 4.94 -2.15 0.5\nwait 0.1\n"},
  };
  for (const Case& c : cases) {
    SceneHarness run(DTD_ASSET_DIR "/scenes");
    run.boot(3);
    ASSERT_EQ(run.play(c.before), "") << c.item;
    // Read after the waiting, when the item has reached its resting place. Pressing right on that
    // point makes the item's position equal the pointer's, which the probe at (1, 0.5) relies on.
    const Vec3 home = run.obj(c.item).worldPosition();
    const std::string at = std::to_string(home.x) + " " + std::to_string(home.y);
    ASSERT_EQ(run.play("down " + at + "\nmove 1 0.5\nprobe " + c.item + "\nprobe Arrow\nup\nwait 0.1"), "") << c.item;
    EXPECT_EQ(run.obj(c.item).worldPosition(), home) << c.item;
    EXPECT_EQ(alpha(run, c.itemArrow), 1.0f) << c.item;
    EXPECT_EQ(alpha(run, "Arrow"), 0.0f) << c.item;
    EXPECT_TRUE(probedAt(run, c.item, "1.0000,0.5000")) << c.item << " followed the finger";
    EXPECT_TRUE(probedAt(run, "Arrow", "4.9400,-1.6500")) << c.item << ": the target arrow stood over the spot";
    // 300 is the order while held, which accepted items keep; a release outside must undo it.
    EXPECT_NE(order(run, c.item), 300) << c.item << " gets its own order back";
  }
}

TEST_F(Scene3, TargetArrowFollowsThePlacedPlate) {
  ASSERT_EQ(h.play("until \"Plate Mini 1 drag\" 3\nwait 2.1\n"), "");
  // The placed plate's local position, not the box, says where "Arrow" goes.
  h.obj("p1a").setLocalPosition({4.5f, -2.3f, 0});
  ASSERT_EQ(h.play("down 6.7 0.37\nmove 1 1\nprobe Arrow\nup\n"), "");
  EXPECT_TRUE(probedAt(h, "Arrow", "4.5000,-1.8000"));
  // Put back to its usual place for the real drop, then moved once more to show that the dough's
  // hold reads the position afresh: -2.0 + 0.5 = -1.5.
  h.obj("p1a").setLocalPosition({4.94f, -2.15f, 0});
  ASSERT_EQ(h.play("drag p1 4.94 -2.15 0.5\nwait 0.1\n"), "");
  h.obj("p1a").setLocalPosition({5.2f, -2.0f, 0});
  ASSERT_EQ(h.play("down -1.0654 -1.6267\nmove 1 1\nprobe Arrow\nup\n"), "");
  EXPECT_TRUE(probedAt(h, "Arrow", "5.2000,-1.5000")) << "the dough's target arrow too";
}

}  // namespace
}  // namespace dtd::test
