#include "scenes/SceneTest.h"
#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

using Scene1 = SceneTest<1>;

TEST_F(Scene1, AutoplayFillsTheMixerAndOpensScene2) {
  // Up to the Next button: after its tap the next scene replaces this one.
  ASSERT_EQ(playToNext(), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"Flour Drag ", "flour debug", "Sugar Drag ", "Sugar debug", "Egg 1 Drag ",
                                              "ehh 1 debug", "Egg 2 Drag ", "egg 2 debug"}));
  // Tip, pour, righting, leaving; eggs hidden a second after acceptance; the mixer 1.1 s, then 8 s to Next.
  EXPECT_NEAR(h.gap("flour debug", "step scene1.step2"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step2", "step scene1.step3"), 3.2, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step3", "step scene1.step4"), 0.6, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step4", "step scene1.sugarTrue"), 1.7, 1e-6);
  EXPECT_NEAR(h.gap("Sugar debug", "step scene1.step10"), 6.6, 1e-6);
  EXPECT_NEAR(h.gap("ehh 1 debug", "step scene1.step15"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("egg 2 debug", "step scene1.step20"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.machineBtn", "step scene1.step21"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step21", "step scene1.next"), 8.0, 1e-6);
  EXPECT_LT(h.timeOf("sound goodsound"), h.timeOf("particles pr3 play") + 1e-9);
  const GameManager& g = h.game();
  EXPECT_FALSE(g.p1 || g.p2 || g.p3 || g.p4) << "every acceptance clears its flag";
  EXPECT_EQ(h.obj("egg1").need<Sprite>().tint.a, 0.0f);
  EXPECT_EQ(h.count("sound eggsound"), 2);
  ASSERT_EQ(playFromNext(), "");
  EXPECT_GT(h.timeOf("load 2"), h.timeOf("step scene1.next"));
}

TEST_F(Scene1, NextCannotBeTappedBeforeItIsPresented) {
  ASSERT_EQ(h.play("wait 1\ntap next\nwait 1"), "");
  EXPECT_EQ(h.count("step scene1.play"), 0);
  EXPECT_EQ(h.rt->buildIndex(), 1);
  EXPECT_LT(h.timeOf("load 2"), 0);
}

TEST_F(Scene1, ButtonsActOnlyWhileTheirArrowShows) {
  ASSERT_EQ(h.play("wait 0.2\ntap sugarT\ntap machine\ntap flourT\ntap flourT\nwait 1"), "");
  EXPECT_EQ(h.count("step scene1.sugarT"), 0);
  EXPECT_EQ(h.count("step scene1.machineBtn"), 0);
  EXPECT_EQ(h.count("step scene1.flourT"), 1);
  EXPECT_FALSE(h.obj("flourT").need<Button>().tappable);
  EXPECT_TRUE(h.game().p1);
}

TEST_F(Scene1, FlourLetGoOutsideGoesHomeThenIsAcceptedInside) {
  ASSERT_EQ(h.play("wait 0.2\ntap flourT\nuntil \"Flour Drag \" 2\n"), "");
  const Vec3 home = h.obj("flour").worldPosition();
  ASSERT_EQ(h.play("down -2.9 1.15\nmove -2 -2\nprobe flour\nprobe Arrow\nup\nwait 0.1"), "");
  EXPECT_EQ(h.obj("flour").worldPosition(), (Vec3{home.x, home.y, 0}));
  EXPECT_EQ(h.obj("Arrow1").need<Sprite>().tint.a, 1.0f);
  EXPECT_EQ(h.obj("Arrow").need<Sprite>().tint.a, 0.0f);
  // While held it was raised to 520 and "Arrow" stood over the mixer.
  bool sawHeld = false, sawArrow = false;
  for (const Line& l : h.lines) {
    sawHeld = sawHeld || (l.text.rfind("probe flour ", 0) == 0 && l.text.find("order=520") != std::string::npos);
    sawArrow = sawArrow || (l.text.rfind("probe Arrow ", 0) == 0 && l.text.find("pos=(1.6610,") != std::string::npos &&
                            l.text.find("tint=(1.000,1.000,1.000,1.000)") != std::string::npos);
  }
  EXPECT_TRUE(sawHeld);
  EXPECT_TRUE(sawArrow);
  ASSERT_EQ(h.play("drag flour 1 0.8 0.6\n"), "");
  const Vec3 snapped = h.obj("flour").localPosition();
  EXPECT_FLOAT_EQ(snapped.x, -0.0719f);
  EXPECT_FLOAT_EQ(snapped.y, 0.6922f);
  EXPECT_FALSE(h.game().p1);
}

TEST_F(Scene1, SecondEggIsHeldLower) {
  ASSERT_EQ(
      h.play(autoplayBefore("drag egg2") + "down -2.7 -1.85\nmove -2.7 -1.6\nprobe egg2\nup\ntap machine\nwait 0.5"),
      "");
  bool held500 = false;
  for (const Line& l : h.lines)
    held500 = held500 || (l.text.rfind("probe egg2 ", 0) == 0 && l.text.find("order=500") != std::string::npos);
  EXPECT_TRUE(held500);
  EXPECT_EQ(h.count("step scene1.machineBtn"), 0) << "the mixer waits for the second egg";
}

}  // namespace
}  // namespace dtd::test
