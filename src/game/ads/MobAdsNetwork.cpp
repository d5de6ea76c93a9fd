#include "game/ads/MobAdsNetwork.h"

#include <optional>

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StateHash.h"
#include "runtime/objects/StepTable.h"
#include "services/ads/AdsSdk.h"

namespace dtd {
namespace {

constexpr double kRetrySeconds = 5;  // real time: the wait must not stretch with game time
constexpr const char* kConsentKey = "ConsentSet";

// The run's surviving manager.
struct AdsManagerOfRun {
  MobAdsNetwork* instance = nullptr;
};

}  // namespace

MobAdsNetwork* MobAdsNetwork::Instance(Runtime& rt) { return rt.run().get<AdsManagerOfRun>().instance; }

MobAdsNetwork::~MobAdsNetwork() {
  // careful: the manager may go before its run does (a scene that drops it); the run must not keep it
  MobAdsNetwork*& instance = runtime().run().get<AdsManagerOfRun>().instance;
  if (instance == this) instance = nullptr;
}

void MobAdsNetwork::steps(StepCall& table) {
  table.step("InitializeAds", [&] { InitializeAds(); });
  table.step("showBanner", [&] { showBanner(); });
  table.step("HideBanner", [&] { HideBanner(); });
  table.step("ShowInterstitial", [&] { ShowInterstitial(); });
  table.step("RateUs", [&] { RateUs(); });
  table.step("RetryInitialize", [&] { RetryInitialize(); });
}

void MobAdsNetwork::awake() {
  MobAdsNetwork*& instance = runtime().run().get<AdsManagerOfRun>().instance;
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  object().keepAcrossLoads();
}

void MobAdsNetwork::start() {
  if (initialized) return;
  if (PackageName.empty()) runtime().log().error("Enter a valid package name in inspector view!");
  else runtime().log().game("Package Name IS :" + PackageName);
}

AdsSdk* MobAdsNetwork::sdk() {
  AdsSdk* s = runtime().ads();
  if (!s && !noSdkReported_) {
    noSdkReported_ = true;
    runtime().log().error("no ads SDK installed: ads stay off");
  }
  return s;
}

bool MobAdsNetwork::online() const { return runtime().device().reachability() != Reachability::None; }

// --- initialisation ---

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  AdsSdk* s = sdk();
  if (!s) return;
  if (!online()) {
    InitializeWithTimeDelay();
    return;
  }
  const std::optional<int> stored = runtime().device().setting(kConsentKey);
  const bool consent = !stored || *stored == 1;
  s->setNetwork1DataUse(consent ? AdsSdk::DataUse::Behavioural : AdsSdk::DataUse::NonBehavioural);
  s->setNetwork2HasUserConsent(consent);
  s->setNetwork3GdprConsent(consent);
  s->setNetwork4GdprRequired(consent);
  s->setNetwork4ConsentString(consent ? "1" : "0");
  s->initialize([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) InitializationCompleted();
  });
  s->setPauseWhileFullScreen(true);
}

void MobAdsNetwork::InitializeWithTimeDelay() {
  if (initializedCalled) return;
  initializedCalled = true;
  runtime().after(kRetrySeconds, object(), "RetryInitialize", Clock::Real);
}

void MobAdsNetwork::RetryInitialize() {
  initializedCalled = false;
  InitializeAds();
}

void MobAdsNetwork::InitializationCompleted() {
  initialized = true;
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  AdRequest request;
  request.keywords.push_back("game");
  if (runtime().device().setting(kConsentKey).value_or(0) != 1) request.extras["npa"] = "1";
  return request;
}

// --- banner ---

void MobAdsNetwork::loadBanner() {
  bannerView.reset();
  AdsSdk* s = sdk();
  if (!s) return;
  bannerView = s->createBanner(BannerID, BannerView::Size::Smart, BannerView::Position::Top);
  bannerView->setEvents({
      [this] { HandleAdLoaded(); },
      [this](const std::string& m) { HandleAdFailedToLoad(m); },
      [this] { runtime().log().game("HandleAdOpened event received"); },
      [this] { runtime().log().game("HandleAdClosed event received"); },
      [this] { runtime().log().game("HandleAdLeftApplication event received"); },
  });
  bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;
  if (bannerView) bannerView->show();
  else loadBanner();
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::HandleAdLoaded() {
  runtime().log().game("HandleAdLoaded event received");
  if (statusOfBanner == BannerStatus::Hide) HideBanner();
  else showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
  runtime().log().game("HandleFailedToReceiveAd event received with message: " + message);
}

// --- interstitials ---

void MobAdsNetwork::LoadInterstitial(std::int32_t id) {
  if (InterstitialIds.empty()) {
    // The rotation has nothing to land on; say so once instead of looping.
    if (!noInterstitialsReported_) runtime().log().error("InterstitialIds is empty: no interstitial is loaded");
    noInterstitialsReported_ = true;
    return;
  }
  if (id < 0 || static_cast<std::size_t>(id) >= InterstitialIds.size()) {
    LoadInterstitial();
    return;
  }
  interstitial.reset();
  AdsSdk* s = sdk();
  if (!s) return;
  interstitial = s->createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
  interstitial->setEvents({
      [this] { runtime().log().game("HandleInterstitialLoaded event received"); },
      [this](const std::string& m) { HandleInterstitialFailedToLoad(m); },
      [this] { runtime().log().game("HandleInterstitialOpened event received"); },
      [this] { HandleInterstitialClosed(); },
      [this] { runtime().log().game("HandleInterstitialLeftApplication event received"); },
  });
  interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  interstitialCounter += 1;
  if (interstitialCounter >= 0 && static_cast<std::size_t>(interstitialCounter) < InterstitialIds.size()) {
    LoadInterstitial(interstitialCounter);
    return;
  }
  interstitialCounter = 0;
  LoadInterstitial(0);
}

void MobAdsNetwork::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialClosed() {
  runtime().log().game("HandleInterstitialClosed event received");
  if (interstitial) interstitial->setEvents({});
  LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
  runtime().log().game("HandleInterstitialFailedToLoad event received with message: " + message);
  if (interstitial) interstitial->setEvents({});
}

// --- rewarded ---

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  AdsSdk* s = sdk();
  if (!s) return;
  rewardedAd = s->createRewarded(RewardedVideoId);
  rewardedAd->setEvents({
      [this] { runtime().log().game("RewardedAdLoaded event received"); },
      [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); },
      [this] { runtime().log().game("RewardedAdOpening event received"); },
      [this](const std::string& m) { HandleRewardedAdFailedToShow(m); },
      [this] { SuccessCalled(); },
      [this] { HandleRewardedAdClosed(); },
  });
  rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::RemoveRewardedEvents() {
  if (rewardedAd) rewardedAd->setEvents({});
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (rewardedAd && rewardedAd->isLoaded()) {
    // careful: a show that is refused at once must not take over the answers of the one still on screen
    successAction = std::move(Success);
    failAction = std::move(Fail);
    showAskedAtLoad_ = runtime().loads();
    rewardedAd->show();
    return;
  }
  const bool existed = rewardedAd != nullptr;
  if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  if (Fail) Fail();
  if (existed) runtime().log().game("Rewarded ad is not ready yet");
}

bool MobAdsNetwork::askerStillThere() const { return runtime().loads() == showAskedAtLoad_; }

void MobAdsNetwork::SuccessCalled() {
  // The reward is granted outside the SDK's event, once the frame's own work is done; it goes to the show that
  // earned it, and only while the scene that asked is still the one loaded.
  if (!askerStillThere()) return;
  runtime().atEndOfFrame([action = successAction] {
    if (action) action();
  });
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
  RemoveRewardedEvents();
  if (failAction && askerStillThere()) failAction();
  CreateAndLoadRewardedAd();
  runtime().log().game("RewardedAdFailedToShow event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdClosed() {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  runtime().log().game("RewardedAdClosed event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
  RemoveRewardedEvents();
  runtime().log().game("RewardedAdFailedToLoad event received with message: " + message);
}

// --- store ---

void MobAdsNetwork::RateUs() { runtime().openLink("market://details?id=" + PackageName); }

void MobAdsNetwork::hashState(StateHash& h) const {
  feed(h, statusOfBanner);
  h.i64(interstitialCounter);
  h.boolean(initialized);
  h.boolean(initializedCalled);
  h.boolean(static_cast<bool>(bannerView));
  h.boolean(static_cast<bool>(interstitial));
  h.boolean(static_cast<bool>(rewardedAd));
  h.boolean(noSdkReported_);
  h.boolean(noInterstitialsReported_);
}

}  // namespace dtd
