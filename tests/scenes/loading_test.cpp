#include "scenes/SceneTest.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "runtime/components/UiImage.h"

namespace dtd::test {
namespace {

// The loading screen reads the stored scene only as its bar is full, so a test may store one after the boot.
class Loading : public SceneTest<10> {
 protected:
  float fill() { return h.obj("fillBar").need<UiImage>().fillAmount; }
};

TEST_F(Loading, FillsInTwoHalvesThenOpensTheStoredScene) {
  h.game().sceneNumber = 4;
  h.run(1);
  EXPECT_NEAR(fill(), 0.25f, 0.01f);
  h.run(1);
  EXPECT_NEAR(fill(), 0.5f, 0.01f);
  h.run(1);
  EXPECT_NEAR(fill(), 0.75f, 0.01f);
  EXPECT_EQ(LoadingScene::sceneInd(*h.rt), 1);
  h.run(1.1);
  EXPECT_EQ(h.rt->buildIndex(), 4);
  EXPECT_NEAR(h.timeOf("load 4"), 4.0 + 1.0 / 60, 1.5 / 60);
}

TEST_F(Loading, PicturesFollowTheNetwork) {
  struct Case {
    Reachability net;
    bool plain, ad;
  };
  for (const Case c : {Case{Reachability::None, true, false}, Case{Reachability::MobileData, false, true},
                       Case{Reachability::LocalNetwork, false, true}}) {
    SceneHarness local(DTD_ASSET_DIR "/scenes");
    local.device.network = c.net;
    local.boot(10);
    local.rt->step();
    EXPECT_EQ(local.obj("loading").need<UiImage>().shown, c.plain);
    EXPECT_EQ(local.obj("loadingAd").need<UiImage>().shown, c.ad);
  }
}

TEST_F(Loading, NothingStoredOpensTheMenu) {
  h.run(4.2);
  EXPECT_EQ(h.rt->buildIndex(), 0);
}

}  // namespace
}  // namespace dtd::test
