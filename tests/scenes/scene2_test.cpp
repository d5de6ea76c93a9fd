#include <cmath>

#include "scenes/SceneTest.h"
#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene2/scene2.h"

namespace dtd::test {
namespace {

float alpha(const SceneHarness& h, const char* name) { return h.obj(name).need<Sprite>().tint.a; }

/// An angle brought into [0, 360).
float turned(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

using Scene2 = SceneTest<2>;

TEST_F(Scene2, AutoplayDividesAndRollsTheDoughAndOpensScene3) {
  // Up to the Next button: after its tap the next scene replaces this one.
  ASSERT_EQ(playToNext(), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"Bowl Drag ", "bowl debug", "next"}));
  // Tip, dough into the machine, righting, the bowl leaving.
  EXPECT_NEAR(h.gap("bowl debug", "step scene2.step2"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step2", "step scene2.step3"), 1.7, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step3", "step scene2.step4"), 0.6, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step4", "step scene2.step5"), 1.7, 1e-6);
  // Four portions of 1 + 0.7 + 0.8 s, then the pan.
  EXPECT_NEAR(h.gap("step scene2.handle", "step scene2.step9"), 2.5, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.handle", "step scene2.step18"), 10.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step18", "step scene2.step19"), 1.5, 1e-6);
  // Every press cycle: levers 0.6, 0.4, 0.3 s; the base leaves in 1.7 s, the next piece arrives in 1.7 s.
  const auto taps = h.timesOf("step scene2.rollerBtn");
  const auto lever1 = h.timesOf("step scene2.step22");
  const auto lever2 = h.timesOf("step scene2.step23");
  const auto rolled = h.timesOf("step scene2.step24");
  const auto left = h.timesOf("step scene2.step25");
  const auto ready = h.timesOf("step scene2.step19");
  ASSERT_EQ(taps.size(), 4u);
  ASSERT_EQ(left.size(), 4u);
  ASSERT_EQ(ready.size(), 4u) << "one after the pan, one after each of the first three bases";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(lever1[i] - taps[i], 0.6, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(lever2[i] - lever1[i], 0.4, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(rolled[i] - lever2[i], 0.3, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(left[i] - rolled[i], 1.7, 1e-6) << "cycle " << i + 1;
    if (i < 3) {
      EXPECT_NEAR(ready[i + 1] - left[i], 1.7, 1e-6) << "cycle " << i + 1;
    }
  }
  EXPECT_NEAR(h.timeOf("next"), left[3], 1e-9) << "the fourth base's leaving runs the closing routine at once";
  EXPECT_LT(h.timeOf("sound wellsound"), h.timeOf("particles star2 play") + 1e-9);
  EXPECT_EQ(h.obj("scene2").need<scene2>().counter, 4);
  EXPECT_FALSE(h.game().p1);
  EXPECT_EQ(h.count("sound tasksound"), 1);
  EXPECT_EQ(h.errors(), std::vector<std::string>{}) << "no fifth piece looked up";
  ASSERT_EQ(playFromNext(), "");
  EXPECT_GT(h.timeOf("load 3"), h.timeOf("next"));
}

TEST_F(Scene2, DoughNarrowsWithThePortionsAndLeversStandAtTheirAngles) {
  ASSERT_EQ(h.play(autoplayBefore("until \"next\"") + "wait 3.5"), "");
  const Vec3 dough = h.obj("layer1").localScale();
  EXPECT_EQ(dough.x, 0.0f);
  EXPECT_EQ(dough.y, 1.0f);
  for (const char* ps : {"ps1", "ps2", "ps3", "ps4"}) EXPECT_EQ(h.obj(ps).localScale().x, 1.0f) << ps;
  EXPECT_NEAR(turned(h.obj("liver2").worldEuler().z), turned(-50), 1e-3);
  EXPECT_NEAR(turned(h.obj("liver3").worldEuler().z), turned(-40), 1e-3);
  for (const char* p : {"p1", "p2", "p3", "p4"}) {
    EXPECT_FLOAT_EQ(h.obj(p).worldPosition().x, 12.0f) << p;
    EXPECT_EQ(alpha(h, p), 1.0f) << p;
  }
}

TEST_F(Scene2, EdgeCases) {
  // Bowl grabbed at its pivot, so the pointer is where the bowl is.
  const std::string grab = "wait 0.2\ndown -0.9 -0.7\n";
  const std::string bowlIn = "drag bowl -5.7 1.5 0.6\n";
  const std::string toStep5 = "wait 0.2\n" + bowlIn + "until \"step scene2.step5\" 6\n";
  const std::string toStep19 = toStep5 + "tap hu\nuntil \"step scene2.step19\" 14\n";
  struct Case {
    const char* what;
    std::string script;
    const char* line;
    int count;
  };
  const Case cases[] = {
      {"the handle at the start", "wait 0.2\ntap hu\nwait 0.2", "step scene2.handle", 0},
      {"the handle while the bowl tips and pours", "wait 0.2\n" + bowlIn + "wait 2\ntap hu\nwait 2\ntap hu",
       "step scene2.handle", 0},
      {"the handle twice", toStep5 + "tap hu\ntap hu\nwait 0.5\ntap hu", "step scene2.handle", 1},
      {"the press before its arrow", toStep5 + "tap hu\nwait 3\ntap roller", "step scene2.rollerBtn", 0},
      {"the press twice in one window", toStep19 + "tap roller\ntap roller\nwait 0.2\ntap roller",
       "step scene2.rollerBtn", 1},
      {"on the box's lower edge is outside", grab + "move -6 0.32\nmove -6 0.32\n", "bowl debug", 0},
      {"just inside the lower edge", grab + "move -6 0.32\nmove -6 0.33\n", "bowl debug", 1},
      {"on the box's right edge is outside", grab + "move -4.13 1.5\nmove -4.13 1.5\n", "bowl debug", 0},
  };
  for (const Case& c : cases) {
    SceneHarness run(DTD_ASSET_DIR "/scenes");
    run.boot(2);
    ASSERT_EQ(run.play(c.script), "") << c.what;
    EXPECT_EQ(run.count(c.line), c.count) << c.what;
    if (std::string(c.line) == "bowl debug" && c.count == 0) {
      // Still held where the pointer left it, and the edge really is the edge.
      const Vec3 at = run.obj("bowl").worldPosition();
      EXPECT_TRUE(at.y == 0.32f || at.x == -4.13f) << c.what << ": bowl at " << at.x << ", " << at.y;
      EXPECT_TRUE(run.game().p1) << c.what;
    }
  }
}

TEST_F(Scene2, BowlLetGoOutsideGoesHomeAndAcceptedSnaps) {
  const Vec3 home = h.obj("bowl").worldPosition();
  ASSERT_EQ(h.play("wait 0.2\ndown -0.9 -0.7\nmove -3 1.5\nprobe Arrow\nup\nwait 0.1"), "");
  EXPECT_EQ(h.obj("bowl").worldPosition(), (Vec3{home.x, home.y, 0}));
  EXPECT_EQ(alpha(h, "Arrow1"), 1.0f);
  EXPECT_EQ(alpha(h, "Arrow"), 0.0f);
  EXPECT_EQ(h.obj("bowl").need<Sprite>().sortingOrder, 20);
  bool arrowOverMachine = false;
  for (const Line& l : h.lines)
    arrowOverMachine = arrowOverMachine || (l.text.rfind("probe Arrow ", 0) == 0 &&
                                            l.text.find("pos=(-7.7400,2.0180,") != std::string::npos &&
                                            l.text.find("tint=(1.000,1.000,1.000,1.000)") != std::string::npos);
  EXPECT_TRUE(arrowOverMachine) << "while held, the target arrow stands over the machine";
  EXPECT_TRUE(h.game().p1);

  ASSERT_EQ(h.play("drag bowl -5.7 1.5 0.6\nwait 0.1"), "");
  const Vec3 snapped = h.obj("bowl").localPosition();
  EXPECT_FLOAT_EQ(snapped.x, -5.71f);
  EXPECT_FLOAT_EQ(snapped.y, 1.5f);
  EXPECT_EQ(h.count("sound tasksound"), 1);
  EXPECT_EQ(h.count("particles prtt play"), 1);
  EXPECT_EQ(h.count("step scene2.step1"), 1);
  EXPECT_FALSE(h.game().p1);
  EXPECT_EQ(alpha(h, "Arrow"), 0.0f);
  EXPECT_EQ(alpha(h, "Arrow1"), 0.0f);
}

TEST_F(Scene2, PressArrowStandsBesideThePressButtonEachCycle) {
  ASSERT_EQ(h.play(autoplayBefore("tap roller")), "");
  for (int cycle = 1; cycle <= 4; ++cycle) {
    const Vec3 roller = h.obj("roller").localPosition();
    const Vec3 arrow = h.obj("Arrow3").localPosition();
    EXPECT_FLOAT_EQ(arrow.x, roller.x - 2.5f) << "cycle " << cycle;
    EXPECT_FLOAT_EQ(arrow.y, roller.y) << "cycle " << cycle;
    EXPECT_EQ(arrow.z, 0.0f) << "cycle " << cycle;
    EXPECT_EQ(alpha(h, "Arrow3"), 1.0f) << "cycle " << cycle;
    EXPECT_TRUE(h.obj("roller").need<Button>().tappable) << "cycle " << cycle;
    ASSERT_EQ(h.play("tap roller\nwait 0.1"), "");
    EXPECT_EQ(alpha(h, "Arrow3"), 0.0f) << "cycle " << cycle;
    EXPECT_FALSE(h.obj("roller").need<Button>().tappable) << "cycle " << cycle;
    if (cycle < 4) {
      ASSERT_EQ(h.play("until \"step scene2.step19\" 6"), "");
    }
  }
}

}  // namespace
}  // namespace dtd::test
