/*
 * Checks across scene loads that an interstitial opens on every second loading screen, that one ad
 * manager survives a return to the menu, and that being offline shows no ad yet still opens the
 * next scene. Each test loads scenes, runs some seconds and counts log lines, whose totals build
 * up over the run.
 */
#include "app/Harness.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"

namespace dtd::test {
namespace {

// The shipped scenes with the simulated ads SDK, stepped as the player's frame loop steps them.
class GameFlow : public ::testing::Test {
 protected:
  GameFlow() : h(DTD_ASSET_DIR "/scenes") {
    // Has to come before boot, because a run gets its SDK when it is made.
    h.useAds(quickAds(0));
    h.boot(0);
  }
  void run(double seconds) { h.run(seconds); }
  MobAdsNetwork* manager() { return MobAdsNetwork::Instance(*h.rt); }
  Harness h;
};

TEST_F(GameFlow, EverySecondLoadingScreenOffersAnInterstitial) {
  run(1);
  ASSERT_TRUE(manager() && manager()->initialized());
  h.game().sceneNumber = 4;
  std::vector<int> shown;
  for (int visit = 1; visit <= 4; ++visit) {
    h.rt->loadScene(10);
    run(4.5);
    ASSERT_EQ(h.rt->buildIndex(), 4) << "visit " << visit;
    shown.push_back(h.count("HandleInterstitialOpened event received"));
  }
  // Running totals: ads open on visits 2 and 4 only.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(LoadingScene::sceneInd(*h.rt), 4);
}

TEST_F(GameFlow, ReturningToTheMenuReplaysTheIntroWithTheFirstManager) {
  run(5);
  MobAdsNetwork* first = manager();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(h.count("ads initialize"), 1);
  h.rt->loadScene(0);
  run(5);
  EXPECT_EQ(manager(), first);
  EXPECT_EQ(h.count("step mainmenu.step4"), 2);
  EXPECT_EQ(h.count("ads initialize"), 1) << "no second initialisation";
  // The pointer check alone would miss a duplicate object brought in by the reloaded menu.
  int managers = 0;
  for (Object* o : h.rt->hierarchy()) managers += o->name() == "AdsManager";
  EXPECT_EQ(managers, 1);
}

TEST_F(GameFlow, OfflineLoadingShowsNoAdAndStillOpensTheScene) {
  h.device.network = Reachability::None;
  h.game().sceneNumber = 1;
  // Two visits, because the first would show no ad even online.
  for (int visit = 1; visit <= 2; ++visit) {
    h.rt->loadScene(10);
    run(4.2);
  }
  EXPECT_EQ(h.rt->buildIndex(), 1);
  EXPECT_EQ(h.count("HandleInterstitialOpened event received"), 0);
}

}  // namespace
}  // namespace dtd::test
