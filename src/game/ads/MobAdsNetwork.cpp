/*
 * The ad manager component: it forwards the game's calls to the parts for startup, banner,
 * interstitials and rewarded ads. awake() claims the run's single place that Instance() looks up,
 * and the destructor gives it up. Ads are loaded only after InitializeAds() has led to
 * initializationCompleted().
 */
#include "game/ads/MobAdsNetwork.h"

#include "game/ads/StoreLink.h"
#include "game/flow/RunSurvivor.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StateHash.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

MobAdsNetwork* MobAdsNetwork::Instance(Runtime& rt) { return RunSurvivor<MobAdsNetwork>::of(rt); }

// careful: the manager may go before its run does (a scene that drops it); the run must not keep it
MobAdsNetwork::~MobAdsNetwork() { RunSurvivor<MobAdsNetwork>::release(*this); }

void MobAdsNetwork::steps(StepCall& table) {
  table.step("InitializeAds", [&] { InitializeAds(); });
  table.step("showBanner", [&] { showBanner(); });
  table.step("HideBanner", [&] { HideBanner(); });
  table.step("ShowInterstitial", [&] { ShowInterstitial(); });
  table.step("RateUs", [&] { RateUs(); });
  // The offline retry is scheduled by this step name, so without the entry it would never reach
  // startup_.
  table.step(AdsStartup::kRetryStep, [&] { startup_.retry(); });
}

void MobAdsNetwork::awake() { RunSurvivor<MobAdsNetwork>::claim(*this); }

void MobAdsNetwork::start() {
  // Only logs: an empty package name is reported but stops nothing.
  if (initialized()) return;
  if (PackageName.empty()) runtime().log().error("Enter a valid package name in inspector view!");
  else runtime().log().game("Package Name IS :" + PackageName);
}

void MobAdsNetwork::InitializeAds() { startup_.initialize(); }
void MobAdsNetwork::showBanner() { banner_.show(); }
void MobAdsNetwork::HideBanner() { banner_.hide(); }
void MobAdsNetwork::ShowInterstitial() { interstitials_.show(); }

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  rewarded_.show(std::move(Success), std::move(Fail));
}

void MobAdsNetwork::RateUs() { runtime().openLink(storeLink(PackageName)); }

void MobAdsNetwork::initializationCompleted() {
  if (intersitialUsed) interstitials_.load(0);
  if (bannerUsed) banner_.load();
  if (rewardedAdUsed) rewarded_.load();
  // load(0) does not move the counter, so it is set to 0 here. Left at -1, the next loadNext()
  // would pick the first unit again instead of the second.
  interstitials_.begin();
}

// The order of the values is part of the hash, so moving a line changes the result.
void MobAdsNetwork::hashState(StateHash& h) const {
  feed(h, banner_.status());
  h.i64(interstitials_.counter());
  h.boolean(startup_.initialized());
  h.boolean(startup_.retryPending());
  h.boolean(banner_.made());
  h.boolean(interstitials_.made());
  h.boolean(rewarded_.made());
  h.boolean(reach_.noSdkReported());
  h.boolean(interstitials_.emptyReported());
}

}  // namespace dtd
