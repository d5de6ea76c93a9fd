#include "game/ads/RewardedVideo.h"

#include <array>
#include <nlohmann/json.hpp>

#include "runtime/base/Quote.h"
#include "game/ads/AdConsent.h"
#include "runtime/scene/FieldValue.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StepTable.h"
#include "services/ads/AdsSdk.h"

namespace dtd {
namespace {

constexpr double kLoadDelay = 1;  // seconds after the first instance starts

constexpr std::array<const char*, 4> kSceneNames{"MainMenu", "Selection", "Level", "Gameplay"};
constexpr std::array<const char*, 4> kSuccessLines{"onSuccess: MM", "onSuccess: SS", "onSuccess: LS", "onSuccess: GP"};

}  // namespace

void RewardedVideo::steps(StepCall& table) {
  // Creates the run's ad for RewardedInterstitialFinal and loads it with the player's consent, as the ad manager's.
  table.step("CreateAndLoadRewardedAd", [&] {
    OfRun& run = ofRun(runtime());
    run.adUnitId = run.RewardedInterstitialFinal;
    AdsSdk* sdk = runtime().ads();
    if (!sdk) {
      runtime().log().error("no ads SDK installed: the rewarded video stays off");
      return;
    }
    run.rewardedAd = sdk->createRewarded(run.adUnitId);
    // careful: the ad outlives this component and its scene, so the handlers hold only the log and a copy of the kind
    Log& log = runtime().log();
    const char* success = kSuccessLines[static_cast<std::size_t>(activeScene)];
    run.rewardedAd->setEvents({
        [&log] { log.game("RewardedAdLoaded event received"); },
        [&log](const std::string& m) { log.game("RewardedAdFailedToLoad event received with message: " + m); },
        [&log] { log.game("RewardedAdOpening event received"); },
        [&log](const std::string& m) { log.game("RewardedAdFailedToShow event received with message: " + m); },
        [&log, success] { log.game(success); },
        [&log] { log.game("RewardedAdClosed event received"); },
    });
    run.rewardedAd->load(consentedAdRequest(runtime().device()));
  });
  // Shows the loaded ad, or logs "Rewarded ad is not ready yet".
  table.step("ShowRewardedAd", [&] {
    const std::unique_ptr<RewardedAd>& rewardedAd = ofRun(runtime()).rewardedAd;
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
    else runtime().log().game("Rewarded ad is not ready yet");
  });
}

RewardedVideo::OfRun& RewardedVideo::ofRun(Runtime& rt) { return rt.run().get<OfRun>(); }

void from_json(const nlohmann::json& j, RewardedVideo::ActiveScene& scene) {
  scene = static_cast<RewardedVideo::ActiveScene>(readChoice(j, kSceneNames));
}

void RewardedVideo::start() {
  OfRun& run = ofRun(runtime());
  if (run.FirstTimeFlag) return;
  run.FirstTimeFlag = true;
  run.RewardedInterstitialFinal = PrimaryRewardedVideoID;
  runtime().after(kLoadDelay, object(), "CreateAndLoadRewardedAd");
}

}  // namespace dtd
