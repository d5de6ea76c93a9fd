#include <functional>
#include <string>

#include "app/Harness.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/RewardedVideo.h"
#include "game/flow/BgSoundController.h"
#include "game/flow/LoadingScene.h"
#include "game/interaction/effects/SlideEffect.h"

namespace dtd::test {
namespace {

// Something the game keeps for a whole run: how a run changes it, and how to read it.
struct RunOwned {
  const char* what;
  std::function<void(Harness&)> play;  // boots and plays the run that changes it
  std::function<int(Runtime&)> read;
  int fresh;                           // what a run that has done nothing reads
};

void shippedLoadingScreen(Harness& h) {
  h.files = std::make_unique<FileSceneLibrary>(DTD_ASSET_DIR "/scenes");
  h.game().sceneNumber = 4;
  h.boot(10);
  h.run(2.1);
}

void oneObject(Harness& h, const std::string& components) {
  h.scenes.add(1, "one.json", scene({objectJson("it", components)}));
  h.boot(1);
  h.run(0.1);
}

// Two runs side by side and a third after the first has ended: each starts from the defaults, whatever the others did.
TEST(RunStateTest, EachRunStartsFreshAndKeepsItsOwn) {
  const RunOwned cases[] = {
      {"loading screens past half way", shippedLoadingScreen,
       [](Runtime& rt) { return LoadingScene::sceneInd(rt); }, 0},
      {"a turn under way",
       [](Harness& h) {
         oneObject(h, R"({"type":"SlideEffect"})");
         h.obj("it").get<SlideEffect>()->slideEffect(90, 3, 45, "z");
       },
       [](Runtime& rt) { return SlideEffect::isSlideEffectDone(rt) ? 1 : 0; }, 1},
      {"the rewarded video's first load",
       [](Harness& h) {
         h.useAds(quickAds(0));
         oneObject(h, R"({"type":"RewardedVideo"})");
         h.run(1.5);
       },
       [](Runtime& rt) {
         const RewardedVideo::OfRun& run = RewardedVideo::ofRun(rt);
         return (run.FirstTimeFlag ? 1 : 0) + (run.rewardedAd ? 2 : 0);
       },
       0},
      {"the ad manager", [](Harness& h) { oneObject(h, R"({"type":"MobAdsNetwork","PackageName":"dtd.test"})"); },
       [](Runtime& rt) { return MobAdsNetwork::Instance(rt) ? 1 : 0; }, 0},
      {"the music holder", [](Harness& h) { oneObject(h, R"({"type":"BgSoundController"})"); },
       [](Runtime& rt) { return BgSoundController::Instance(rt) ? 1 : 0; }, 0},
  };
  for (const RunOwned& c : cases) {
    Harness used;
    Harness beside;
    c.play(used);
    beside.prepare();
    EXPECT_NE(c.read(*used.rt), c.fresh) << c.what << ": the played run changes it";
    EXPECT_EQ(c.read(*beside.rt), c.fresh) << c.what << ": a run beside it is untouched";
    EXPECT_EQ(c.read(used.prepare()), c.fresh) << c.what << ": the next run starts fresh";
  }
}

}  // namespace
}  // namespace dtd::test
