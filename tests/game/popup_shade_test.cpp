/*
 * Drives the shipped menu with scripted input and reads how opaque each pop-up's shade is after
 * every step. play() returns an empty string when its script ran through, so each ASSERT ends the
 * test before a shade is judged after failed input.
 */
#include "game/GameHarness.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/UiImage.h"

namespace dtd::test {
namespace {

// The menu's two pop-ups and the shades behind them, played through the real menu.
class PopupShadeTest : public ::testing::Test {
 protected:
  PopupShadeTest() : h(DTD_ASSET_DIR "/scenes") { h.boot(0); }
  float dialogShade() const { return h.obj("popShade").need<Sprite>().tint.a; }
  const UiImage& panelShade() const { return h.obj("policyShade").need<UiImage>(); }
  GameHarness h;
};

// This shade fades: 0.1 s after the back key its alpha lies between 0 and its final 0.5.
TEST_F(PopupShadeTest, TheExitDialogDimsTheMenuOnlyWhileItIsIn) {
  ASSERT_EQ(h.play("wait 4"), "");
  EXPECT_EQ(dialogShade(), 0) << "the dialog waits off screen";
  ASSERT_EQ(h.play("key back\nwait 0.1"), "");
  const float arriving = dialogShade();
  EXPECT_GT(arriving, 0);
  ASSERT_EQ(h.play("wait 2"), "");
  EXPECT_GT(dialogShade(), arriving);
  EXPECT_FLOAT_EQ(dialogShade(), 0.5f);
  ASSERT_EQ(h.play("tap no\nwait 2"), "");
  EXPECT_EQ(dialogShade(), 0);
}

// This shade does not fade in: 0.1 s after the tap it already has its full 0.5.
TEST_F(PopupShadeTest, ThePrivacyPanelDimsTheMenuUntilItIsClosed) {
  ASSERT_EQ(h.play("wait 4"), "");
  EXPECT_FALSE(panelShade().shown);
  ASSERT_EQ(h.play("tap PrivacyPolicies\nwait 0.1"), "");
  EXPECT_TRUE(panelShade().shown);
  EXPECT_FLOAT_EQ(panelShade().tint.a, 0.5f);
  ASSERT_EQ(h.play("tap CloseBtn\nwait 0.1"), "");
  EXPECT_FALSE(panelShade().shown);
  EXPECT_EQ(panelShade().tint.a, 0);
}

}  // namespace
}  // namespace dtd::test
