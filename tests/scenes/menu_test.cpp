/*
 * Plays the menu, build index 0, through scripted taps, back keys and waits, then checks object
 * positions, logged steps and the requests left on the device. Each test boots a harness of its
 * own, so no dialog, quit request or loaded scene carries over to the next. Most scripts first
 * wait 4 seconds, which gives the intro time to run before anything is pressed.
 */
#include "scenes/SceneTest.h"
#include "game/flow/GameManager.h"
#include "game/menu/mainmenu.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

class MainMenu : public SceneTest<0> {
 protected:
  mainmenu& menu() { return h.obj("menu").need<mainmenu>(); }
  // True only when all three buttons accept taps; a false result shows that at least one is
  // blocked, not that all are.
  bool menuTappable() {
    return h.obj("play").need<Button>().tappable && h.obj("rate").need<Button>().tappable &&
           h.obj("PrivacyPolicies").need<Button>().tappable;
  }
  // The exit dialog waits off screen at x 10.6 and stands open at x 0.
  float popX() { return h.obj("pop").worldPosition().x; }
};

TEST_F(MainMenu, IntroBringsEverythingInOneAfterAnother) {
  ASSERT_EQ(h.play("wait 6.5"), "");
  const double s1 = h.timeOf("step mainmenu.step1"), s2 = h.timeOf("step mainmenu.step2");
  const double s3 = h.timeOf("step mainmenu.step3"), s4 = h.timeOf("step mainmenu.step4");
  EXPECT_NEAR(s2 - s1, 1, 1e-6);
  EXPECT_NEAR(s3 - s2, 1, 1e-6);
  EXPECT_NEAR(s4 - s3, 1, 1e-6);
  EXPECT_FLOAT_EQ(h.obj("man1").worldPosition().x, -3.1829f);
  EXPECT_FLOAT_EQ(h.obj("rate").worldPosition().y, -2.3503f);
  EXPECT_EQ(h.obj("scooter").need<Sprite>().tint.a, 1.0f);
  EXPECT_NEAR(h.obj("scooter").localScale().x, 0.8f, 1e-6);
  EXPECT_EQ(h.count("sound bgsound"), 1);
  EXPECT_FALSE(h.device.fullScreen);
}

TEST_F(MainMenu, CloudsDriftAndWrap) {
  // A request repeated every frame is dropped while the first runs: 12 s from -6 to 6, then back to -6.
  h.obj("cloud1").setWorldPosition({-6, 2.0043f, 0});
  h.run(6);
  EXPECT_NEAR(h.obj("cloud1").worldPosition().x, 0, 0.05);
  // At one unit a second the cloud wraps after 12 s; 12.1 s in, it has drifted at most about 0.1
  // from -6, hence the -5.8 limit.
  h.run(6.1);
  EXPECT_EQ(h.count("step mainmenu.cd1"), 1);
  EXPECT_LT(h.obj("cloud1").worldPosition().x, -5.8f);
}

TEST_F(MainMenu, BackKeyOpensTheExitDialogOnce) {
  // The second back press comes with the dialog already asked for and must not count as a No.
  ASSERT_EQ(h.play("wait 4\nkey back\nkey back\nwait 2"), "");
  EXPECT_FLOAT_EQ(popX(), 0);
  EXPECT_FALSE(menuTappable());
  EXPECT_EQ(h.count("step mainmenu.no"), 0);
  ASSERT_EQ(h.play("tap no\nwait 2"), "");
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_TRUE(menuTappable());
  ASSERT_EQ(h.play("key back\nwait 2\ntap yes\n"), "");
  EXPECT_FLOAT_EQ(popX(), 0) << "after No it opens again";
  EXPECT_TRUE(h.device.quitRequested);
}

TEST_F(MainMenu, TheExitDialogsButtonsCannotBeTappedWhileItWaitsOffScreen) {
  ASSERT_EQ(h.play("wait 4\ntap yes\ntap no\nwait 1"), "");
  EXPECT_FALSE(h.device.quitRequested);
  EXPECT_EQ(h.count("step mainmenu.yes"), 0);
  EXPECT_EQ(h.count("step mainmenu.no"), 0);
  EXPECT_TRUE(menuTappable()) << "the menu goes on as if nothing was pressed";
}

TEST_F(MainMenu, BackKeyDoesNothingUnderThePrivacyPanelOrAfterPlay) {
  ASSERT_EQ(h.play("wait 4\ntap PrivacyPolicies\nkey back\nwait 2"), "");
  EXPECT_TRUE(h.obj("Policy").activeSelf());
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_FALSE(menuTappable());
  ASSERT_EQ(h.play("tap CloseBtn\n"), "");
  EXPECT_FALSE(h.obj("Policy").activeSelf());
  EXPECT_TRUE(menuTappable());
  EXPECT_TRUE(menu().check);
  ASSERT_EQ(h.play("tap play\nkey back\nwait 1"), "");
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_TRUE(h.obj("LoadingBg").activeSelf());
}

TEST_F(MainMenu, PlayFillsTheBarThenOpensSceneOne) {
  // Filling takes 9.6 / 1.5 = 6.4 s, so the limit of 8 leaves room to spare.
  ASSERT_EQ(h.play("wait 4\ntap play\nuntil \"load 1\" 8"), "");
  // 1.5 units a second from width 0 to 9.6.
  EXPECT_NEAR(h.timeOf("load 1") - h.timeOf("step mainmenu.play"), 6.4, 2.0 / 60);
  h.rt->step();
  EXPECT_EQ(h.rt->buildIndex(), 1);
  EXPECT_NE(h.rt->tryFind("bgsound"), nullptr) << "the music survives the load";
}

TEST_F(MainMenu, FullBarLoadsOnTheFirstFrameAfterPlay) {
  // Starting at full width skips the 6.4 s of filling, leaving only the frame order to test.
  h.obj("FillingBar").need<Sprite>().size.x = 9.6f;
  ASSERT_EQ(h.play("wait 4\ntap play\n"), "");
  // The tap and the menu's next look at the bar fall in one frame, whose end loads the scene.
  EXPECT_NEAR(h.timeOf("load 1"), h.timeOf("step mainmenu.play"), 1e-9);
  EXPECT_EQ(h.rt->buildIndex(), 1);
}

TEST_F(MainMenu, RateOpensTheStoreLink) {
  ASSERT_EQ(h.play("wait 4\ntap rate\n"), "");
  ASSERT_EQ(h.device.links.size(), 1u);
  EXPECT_EQ(h.device.links[0], menu().RateLink);
  // Without this, the comparison above would also pass with both links empty.
  EXPECT_FALSE(menu().RateLink.empty());
}

}  // namespace
}  // namespace dtd::test
