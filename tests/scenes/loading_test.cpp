#include <algorithm>
#include <string_view>
#include <vector>

#include "scenes/SceneTest.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "runtime/draw/DrawList.h"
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

// Entered from another scene, the loading screen shows the picture for the network from its very first frame on,
// on each entry, and never the other one.
TEST_F(Loading, PicturesFollowTheNetworkFromTheFirstFrameOn) {
  struct Case {
    Reachability net;
    const char* shown;
    const char* never;
  };
  for (const Case c : {Case{Reachability::None, "loading_picture", "loading_ad_picture"},
                       Case{Reachability::MobileData, "loading_ad_picture", "loading_picture"},
                       Case{Reachability::LocalNetwork, "loading_ad_picture", "loading_picture"}}) {
    SceneHarness local(DTD_ASSET_DIR "/scenes");
    local.device.network = c.net;
    local.game().sceneNumber = 3;
    local.boot(2);
    for (int entry = 1; entry <= 2; ++entry) {
      local.rt->loadScene(10);
      local.rt->step();
      ASSERT_EQ(local.rt->buildIndex(), 10);
      DrawList list;
      for (int frame = 0; local.rt->buildIndex() == 10; ++frame) {
        list.build(*local.rt);
        std::vector<std::string_view> drawn;
        for (const DrawCommand& d : list.commands()) drawn.push_back(d.text);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.shown), drawn.end()) << "entry " << entry << ", frame "
                                                                                << frame;
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.never), drawn.end()) << "entry " << entry << ", frame "
                                                                                << frame;
        local.rt->step();
      }
      EXPECT_EQ(local.rt->buildIndex(), 3);
    }
  }
}

TEST_F(Loading, NothingStoredOpensTheMenu) {
  h.run(4.2);
  EXPECT_EQ(h.rt->buildIndex(), 0);
}

}  // namespace
}  // namespace dtd::test
