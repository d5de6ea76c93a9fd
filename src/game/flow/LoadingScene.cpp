#include "game/flow/LoadingScene.h"

#include "game/ads/MobAdsNetwork.h"
#include "game/flow/GameManager.h"
#include "runtime/run/Runtime.h"
#include "runtime/components/UiImage.h"

namespace dtd {
namespace {

// The run's count of loading screens that reached half way.
struct LoadingVisits {
  std::int32_t count = 0;
  void hashState(StateHash& h) const { h.i64(count); }
};

}  // namespace

std::int32_t& LoadingScene::sceneInd(Runtime& rt) { return rt.run().get<LoadingVisits>().count; }

// The picture is chosen as the scene arrives, before it is first drawn: choosing it at start would show the
// other picture for one frame.
void LoadingScene::awake() {
  Runtime& rt = runtime();
  if (rt.device().reachability() != Reachability::None) {
    rt.need<UiImage>(loadingAd).shown = true;
    rt.need<UiImage>(loading).shown = false;
  }
  rt.need<UiImage>(fillBar).fillAmount = 0;
}

void LoadingScene::names(SceneNames& table) const {
  table.names({fillBar, loading, loadingAd});
  table.setPieces({"SceneCamera"});
}

void LoadingScene::checkLoad(SceneCheck& check) const { checkNames(check, *this); }

void LoadingScene::start() { FillBarFilling(); }

void LoadingScene::FillBarFilling() {
  runtime().tweens().fill(runtime().find(fillBar), 0.5f, 2, EaseKind::linear, [this] {
    std::int32_t& visits = sceneInd(runtime());
    visits += 1;
    // The count is raised first: visit 1 leaves 1 % 2 = 1 and asks for nothing, visit 2 leaves 0
    // and asks. A null network is skipped and loading goes on.
    if (visits % 2 == 0)
      if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->ShowInterstitial();
    ComplateLoading();
  });
}

void LoadingScene::ComplateLoading() {
  // sceneNumber is read when the bar is full, not when this tween is set up.
  runtime().tweens().fill(runtime().find(fillBar), 1, 2, EaseKind::linear,
                          [this] { runtime().loadScene(GameManager::Instance(runtime()).sceneNumber); });
}

}  // namespace dtd
