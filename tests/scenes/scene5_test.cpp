#include "scenes/SceneTest.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

int order(SceneHarness& h, const std::string& name) { return h.obj(name).need<Sprite>().sortingOrder; }

/// A rack, its second sprite and its four vegetables.
std::vector<std::string> rackGroup(int rack) {
  const char* pieces[] = {"laal", "shimla", "tomato"};
  std::vector<std::string> g{"rack" + std::to_string(rack), "rf" + std::to_string(rack)};
  for (int n = 1; n <= 4; ++n) g.push_back(pieces[rack - 1] + std::to_string(n));
  return g;
}

class Scene5 : public SceneTest<5> {
 protected:
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (l.text.rfind("step scene5.", 0) == 0) out.push_back(l.text.substr(12));
    return out;
  }
  double gap(const std::string& from, const std::string& to) const {
    return h.timeOf("step scene5." + to) - h.timeOf("step scene5." + from);
  }
};

TEST_F(Scene5, AutoplayWashesTheThreeRacksAndOpensScene6) {
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_EQ(steps(), (std::vector<std::string>{"rack1True", "rack1Btn", "step2", "step3", "rack2True", "rack2Btn",
                                               "step5", "step6", "rack3True", "rack3Btn", "step8", "step9", "step10",
                                               "step11", "step12", "step13", "play"}));
  // Each gap is the delay plus the time of the tween that carries the step.
  struct Gap {
    const char* from;
    const char* to;
    double seconds;
  };
  for (const Gap g : {Gap{"rack1Btn", "step2", 0.8}, Gap{"step2", "step3", 0.8}, Gap{"step3", "rack2True", 1.3},
                      Gap{"rack2Btn", "step5", 0.6}, Gap{"step5", "step6", 0.6}, Gap{"step6", "rack3True", 1.5},
                      Gap{"rack3Btn", "step8", 1.5}, Gap{"step8", "step9", 0.6}, Gap{"step9", "step10", 0.6},
                      Gap{"step10", "step11", 1.5}, Gap{"step11", "step12", 1.5}, Gap{"step12", "step13", 1.5}})
    EXPECT_NEAR(gap(g.from, g.to), g.seconds, 1e-6) << g.from << " -> " << g.to;
  EXPECT_NEAR(h.timeOf("step scene5.rack1True"), 1.5 + 1 / 60.0, 1e-6);
  EXPECT_EQ(h.timeOf(" Next btn comes in scene "), h.timeOf("step scene5.step13"));
  EXPECT_EQ(h.count("sound goodsound"), 1);
  EXPECT_EQ(h.count("particles star2 play"), 1);
  EXPECT_EQ(h.count("sound click"), 4) << "three racks and Next";
  EXPECT_GT(h.timeOf("load 6"), h.timeOf(" Next btn comes in scene "));
  EXPECT_EQ(h.rt->buildIndex(), 6);
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

TEST_F(Scene5, RacksRestInTheTubAndTheCraneLeaves) {
  ASSERT_EQ(playToNext(), "");
  struct Rest {
    const char* rack;
    float y;
  };
  for (const Rest r : {Rest{"rack1", -1.59f}, Rest{"rack2", -1.4f}, Rest{"rack3", -1.4f}}) {
    const Object& rack = h.obj(r.rack);
    EXPECT_EQ(rack.parent(), nullptr) << r.rack;
    EXPECT_FLOAT_EQ(rack.worldPosition().x, 0.44f) << r.rack;
    EXPECT_FLOAT_EQ(rack.worldPosition().y, r.y) << r.rack;
    EXPECT_NEAR(rack.worldEuler().z, 0, 1e-3) << r.rack << " stays upright through the swings";
  }
  EXPECT_FLOAT_EQ(h.obj("liver1").worldPosition().x, 8.5f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().x, 2.94f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().y, -2.29f);
  EXPECT_FLOAT_EQ(h.obj("tomato").worldPosition().y, -2.29f) << "the way into the tomato variant comes in beside Next";
  EXPECT_GT(h.obj("tomato").worldPosition().x, 2.94f + 1.6f);
  for (int rack = 1; rack <= 3; ++rack)
    EXPECT_FALSE(h.obj("rack" + std::to_string(rack)).need<Button>().tappable) << rack;
}

TEST_F(Scene5, ACarriedRackTakesItsPiecesAlongOnTheArm) {
  ASSERT_EQ(h.play("until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.step2\" 2\nwait 0.5"), "");
  const Object& rack = h.obj("rack1");
  EXPECT_EQ(rack.parent(), &h.obj("liver2"));
  EXPECT_EQ(h.obj("liver2").parent(), &h.obj("liver1"));
  const Vec3 piece = h.obj("laal3").worldPosition(), before = rack.worldPosition();
  ASSERT_EQ(h.play("wait 0.4"), "");
  const Vec3 piece2 = h.obj("laal3").worldPosition(), after = rack.worldPosition();
  EXPECT_GT(std::abs(after.y - before.y), 0.1f) << "the arm has swung on";
  EXPECT_NEAR(piece2.x - after.x, piece.x - before.x, 1e-4);
  EXPECT_NEAR(piece2.y - after.y, piece.y - before.y, 1e-4);
  EXPECT_NEAR(rack.worldEuler().z, 0, 1e-3);
  EXPECT_NEAR(h.obj("rf1").worldEuler().z, 0, 1e-3);
}

TEST_F(Scene5, RackTapsCountOnlyWhileTheirArrowShows) {
  struct Case {
    const char* name;
    const char* script;
    int rack1, rack2, rack3;
  };
  const Case cases[] = {
      {"before any arrow", "wait 0.5\ntap rack1\ntap rack2\ntap rack3\nwait 0.2", 0, 0, 0},
      {"rack 1 twice, the others early",
       "until \"step scene5.rack1True\" 3\ntap rack2\ntap rack3\ntap rack1\ntap rack1\nwait 0.5\ntap rack1", 1, 0, 0},
      {"rack 2 twice while it is carried",
       "until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.rack2True\" 5\ntap rack2\ntap rack2\n"
       "wait 0.3\ntap rack2\ntap rack3\ntap rack1",
       1, 1, 0},
  };
  for (const Case& c : cases) {
    SceneHarness fresh(DTD_ASSET_DIR "/scenes");
    fresh.boot(5);
    ASSERT_EQ(fresh.play(c.script), "") << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack1Btn"), c.rack1) << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack2Btn"), c.rack2) << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack3Btn"), c.rack3) << c.name;
    EXPECT_EQ(fresh.count("sound click"), c.rack1 + c.rack2 + c.rack3) << c.name;
  }
}

TEST_F(Scene5, DrawingOrderFollowsTheCarry) {
  // After each piece of play: the tub front and water orders, and which racks (with their pieces) are sent back.
  struct Moment {
    const char* play;
    int tubFront, water;
    std::vector<int> sentBack;
  };
  const Moment moments[] = {
      {"until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.step2\" 2", 5, 4, {}},
      {"until \"step scene5.step3\" 2", 30, 28, {}},
      {"until \"step scene5.rack2True\" 3\ntap rack2\nwait 0.05", 30, 28, {1}},
      {"until \"step scene5.step5\" 2", 5, 4, {1}},
      {"until \"step scene5.step6\" 2", 30, 28, {1}},
      {"until \"step scene5.rack3True\" 3\ntap rack3\nwait 0.05", 30, 28, {1, 2}},
      {"until \"step scene5.step9\" 3", 5, 4, {1, 2}},
      {"until \"step scene5.step11\" 3", 30, 28, {1, 2}},
      {"until \"step scene5.step12\" 3", 30, 28, {1, 2, 3}},
  };
  const int authored[] = {0, order(h, "rack1"), order(h, "rack2"), order(h, "rack3")};
  for (const Moment& m : moments) {
    ASSERT_EQ(h.play(m.play), "") << m.play;
    EXPECT_EQ(order(h, "tub"), 2) << m.play;
    EXPECT_EQ(order(h, "tubf"), m.tubFront) << m.play;
    EXPECT_EQ(order(h, "water"), m.water) << m.play;
    for (int rack = 1; rack <= 3; ++rack) {
      const bool back = std::find(m.sentBack.begin(), m.sentBack.end(), rack) != m.sentBack.end();
      for (const std::string& part : rackGroup(rack)) {
        if (back) {
          EXPECT_EQ(order(h, part), 1) << m.play << ": " << part;
        } else {
          EXPECT_GT(order(h, part), 5) << m.play << ": " << part;
          EXPECT_LT(order(h, part), 28) << m.play << ": " << part;
        }
      }
      if (!back) {
        EXPECT_EQ(order(h, "rack" + std::to_string(rack)), authored[rack]) << m.play;
      }
    }
  }
}

TEST_F(Scene5, TomatoButtonStoresTheVariantForTheLoadingScreen) {
  ASSERT_EQ(h.play(autoplayBefore("tap next") + "tap tomato\nwait 0.1"), "");
  EXPECT_EQ(h.count("step NextScene.NextsceneCalling"), 1);
  EXPECT_EQ(h.game().sceneNumber, 11);
  EXPECT_EQ(h.rt->buildIndex(), 10);
  EXPECT_EQ(h.count("load 6"), 0);
  ASSERT_EQ(h.play("wait 4.5"), "");
  EXPECT_EQ(h.rt->buildIndex(), 11) << "the loading screen opens the tomato variant";
}

}  // namespace
}  // namespace dtd::test
