/*
 * Checks what AdOverlay draws and hits for hand-made AdDisplay values, and what closing a
 * full-screen ad early does to a running game. The drawing part needs no runtime. The CloseTap
 * tests boot the shipped scenes with ads that last 5 s, show one through the manager, close it
 * after 1 s and run on past its timed end.
 */
#include "app/Harness.h"
#include "game/ads/MobAdsNetwork.h"
#include "backends/ads/AdOverlay.h"

namespace dtd::test {
namespace {

TEST(AdOverlayTest, DrawsWhatTheSdkHasOnScreen) {
  struct Case {
    AdDisplay display;
    std::vector<DrawKind> kinds;
  };
  AdDisplay banner;
  banner.bannerShown = true;
  banner.bannerSize = {1280, 50};
  AdDisplay interstitial;
  interstitial.fullScreen = AdDisplay::FullScreen::Interstitial;
  AdDisplay rewarded;
  rewarded.fullScreen = AdDisplay::FullScreen::Rewarded;
  // The countdown rounds the time left up: 2.2 s reads as 3.
  rewarded.rewardSecondsLeft = 2.2;
  const Case cases[] = {
      {AdDisplay{}, {}},
      {banner, {DrawKind::Box, DrawKind::Text}},
      {interstitial, {DrawKind::Box, DrawKind::Box, DrawKind::Text, DrawKind::Text, DrawKind::Disc, DrawKind::Text}},
      {rewarded, {DrawKind::Box, DrawKind::Box, DrawKind::Text, DrawKind::Text}},
  };
  for (const Case& c : cases) {
    AdOverlay overlay;
    std::vector<DrawCommand> out;
    overlay.build(c.display, out);
    std::vector<DrawKind> kinds;
    for (const DrawCommand& d : out) kinds.push_back(d.kind);
    EXPECT_EQ(kinds, c.kinds);
    if (c.display.fullScreen == AdDisplay::FullScreen::Rewarded) {
      EXPECT_EQ(out.back().text, "Reward in 3 s");
    }
  }
  EXPECT_TRUE(AdOverlay::onClose(interstitial, AdOverlay::kClose));
  EXPECT_FALSE(AdOverlay::onClose(rewarded, AdOverlay::kClose)) << "a rewarded ad has no close button";
  // The banner is 50 high, so y 25 hits and y 60 misses.
  EXPECT_TRUE(AdOverlay::onBanner(banner, {640, 25}));
  EXPECT_FALSE(AdOverlay::onBanner(banner, {640, 60}));
}

class CloseTap : public ::testing::Test {
 protected:
  CloseTap() : h(DTD_ASSET_DIR "/scenes") {
    h.useAds(quickAds(5));
    h.boot(0);
    run(0.5);
  }
  void run(double seconds) { h.run(seconds); }
  MobAdsNetwork& manager() { return *MobAdsNetwork::Instance(*h.rt); }
  Harness h;
};

TEST_F(CloseTap, ClosesTheInterstitialAtOnceAndOnlyOnce) {
  manager().ShowInterstitial();
  run(1);
  ASSERT_TRUE(h.ads->paused());
  h.ads->closeFullScreen();
  // With the second before the tap this makes 7 s, past the 5 s end, so a timed close left pending
  // would log a second line.
  run(6);
  EXPECT_FALSE(h.ads->paused());
  EXPECT_EQ(h.count("HandleInterstitialClosed event received"), 1) << "the timed close of that showing is gone";
}

TEST_F(CloseTap, ARewardedAdClosedEarlyEarnsNothing) {
  int success = 0, failure = 0;
  manager().ShowRewardedAd([&] { ++success; }, [&] { ++failure; });
  run(1);
  h.ads->closeFullScreen();
  run(6);
  EXPECT_EQ(h.count("RewardedAdClosed event received"), 1);
  // Closing early is neither a reward nor a failure to show, so neither callback is called.
  EXPECT_EQ(success, 0);
  EXPECT_EQ(failure, 0);
}

}  // namespace
}  // namespace dtd::test
