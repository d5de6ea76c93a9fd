/*
 * Runs the tomato variant of scene 6, build index 11, and checks what sets it apart: its own bowl,
 * row, drag and step names, and a play step that leaves the loading to the binding beside it.
 */
#include "scenes/SceneTest.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene6/s61_Drag1.h"
#include "scenes/scene6/scene61.h"

namespace dtd::test {
namespace {

using Scene61 = SceneTest<11>;

TEST_F(Scene61, AutoplayUsesTheTomatoBowlAndLeavesForScene7) {
  ASSERT_EQ(playToNext(), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"bowl 1 Drag ", "bowl 1 debug", "bowl 2 Drag ", "bowl 2 debug",
                                              "bowl 4 Drag ", "bowl 4 debug", " Next Btn comes in scene "}));
  EXPECT_EQ(h.count("step scene6.step1"), 0) << "its steps run as the variant's";
  EXPECT_EQ(h.count("step scene61.step15"), 1);
  EXPECT_EQ(h.count("step scene61.handle2"), 4);
  EXPECT_NEAR(h.timeOf("step scene61.step17") - h.timeOf("step scene61.step16"), 2.0, 1e-6);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FLOAT_EQ(h.obj("tomato" + std::to_string(n)).localScale().x, 0.0f) << n << ": used up";
    const Object& pizza = h.obj("p" + std::to_string(n));
    // Pizza n carries pieces 2n - 1 and 2n, so tm5 and tm6 end up on p3.
    for (int piece : {2 * n - 1, 2 * n}) EXPECT_EQ(h.obj("tm" + std::to_string(piece)).parent(), &pizza) << piece;
  }
  // tryFind gives null for a missing object, which is how the absence of the olive objects can be
  // checked.
  EXPECT_EQ(h.rt->tryFind("bowl3"), nullptr);
  EXPECT_EQ(h.rt->tryFind("ol1"), nullptr);
  // Its play only clicks; the NextScene binding beside it stores 7 and makes the one load.
  ASSERT_EQ(playFromNext(), "");
  EXPECT_EQ(h.count("load 10"), 1);
  EXPECT_EQ(h.game().sceneNumber, 7);
  ASSERT_EQ(h.play("wait 4.5"), "");
  EXPECT_EQ(h.count("load 7"), 1);
}

TEST_F(Scene61, TheTomatoRowSitsLowerAndTheBowlCarriesTheVariantsDrag) {
  ASSERT_EQ(h.play(autoplayBefore("drag bowl4") + "wait 0.1"), "");
  EXPECT_NE(h.obj("bowl4").get<s61_Drag1>(), nullptr);
  EXPECT_TRUE(h.game().p3);
  // The row is read only at step17, because the pieces take it at the end of the 2 s that follow
  // step16.
  ASSERT_EQ(h.play("drag bowl4 2.4 1.2 0.6\nuntil \"step scene61.step17\" 4"), "");
  EXPECT_EQ(h.count("bowl 4 debug"), 1);
  const float row[] = {3.63f, 3.5f, 3.37f, 3.25f};
  for (int n = 1; n <= 4; ++n) {
    const Vec3 p = h.obj("tomato" + std::to_string(n)).worldPosition();
    EXPECT_FLOAT_EQ(p.x, row[n - 1]) << n;
    EXPECT_FLOAT_EQ(p.y, 1.15f) << n;
  }
}

TEST_F(Scene61, PlayAloneClicksAndStays) {
  ASSERT_EQ(h.play("wait 0.1"), "");
  // Runs the step directly instead of tapping Next, so the button's other binding stays out and no
  // load may follow.
  h.rt->runStep(h.obj("scene61"), "play");
  ASSERT_EQ(h.play("wait 0.2"), "");
  EXPECT_EQ(h.count("sound click"), 1);
  EXPECT_EQ(h.count("load 10"), 0);
  EXPECT_EQ(h.rt->buildIndex(), 11);
}

}  // namespace
}  // namespace dtd::test
