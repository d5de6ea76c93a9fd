#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/BannerStatus.h"
#include "runtime/objects/StepTable.h"
#include "services/ads/AdRequest.h"
#include "services/ads/BannerView.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedAd.h"

namespace dtd {

class AdsSdk;

/// The game's one ad manager, placed in the main menu: passes consent to the ads SDK, initialises it (every 5 s of
/// real time while offline), keeps the banner at the top, rotates through the interstitials, preloads a rewarded ad,
/// and opens the store page. The first one survives every scene load; a copy that arrives later destroys itself.
/// It reaches the SDK through Runtime::ads(); in a run without one it logs an error and does nothing.
class MobAdsNetwork final : public NamedSteps<MobAdsNetwork> {
 public:
  /// Its steps, for buttons and the retry's continuation: the members below that the game also calls directly.
  void steps(StepCall& table);
  static constexpr std::string_view kType = "MobAdsNetwork";  ///< its name in scene data

  /// Clears Instance() if it is this one.
  ~MobAdsNetwork() override;
  std::string_view typeName() const override { return kType; }
  /// The run's surviving ad manager, or nullptr before the first one woke.
  static MobAdsNetwork* Instance(Runtime& rt);

  /// The first manager marks its object to survive loads; a later one destroys its own object.
  void awake() override;
  /// Logs the package name, unless the SDK is already initialised.
  void start() override;

  /// Passes consent to the mediation networks and initialises the SDK; offline, retries after 5 s of real time.
  void InitializeAds();
  /// Records Show; once initialised, shows the banner, loading one if there is none.
  void showBanner();
  /// Records Hide; once initialised, hides the banner.
  void HideBanner();
  /// Shows the loaded interstitial; otherwise, online and initialised, loads the next one in rotation.
  void ShowInterstitial();
  /// Shows the rewarded ad; Success runs at the end of the frame the reward is earned in, Fail when none is ready
  /// (at once) or it cannot be shown. Neither runs once another scene has loaded since the call.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  /// Opens the game's store page: "market://details?id=" + PackageName.
  void RateUs();

  BannerStatus statusOfBanner = BannerStatus::Show;  ///< the banner state the game last asked for
  std::string BannerID = "dtd-test-banner-0001";           ///< setting; our test banner unit
  std::string RewardedVideoId = "dtd-test-rewarded-0001";  ///< setting; our test rewarded unit
  std::string PackageName;  ///< setting: the game's package identifier, for the store link
  /// Setting: interstitial units, shown in rotation; our test interstitial unit by default.
  std::vector<std::string> InterstitialIds{"dtd-test-interstitial-0001"};
  std::int32_t interstitialCounter = -1;  ///< index of the interstitial loaded last; 0 once initialised
  bool initialized = false;               ///< the SDK has reported that initialisation completed
  bool initializedCalled = false;         ///< a delayed retry of initialisation is pending
  bool bannerUsed = true;                 ///< setting: load a banner once initialised
  bool intersitialUsed = true;            ///< setting: load the first interstitial once initialised
  bool rewardedAdUsed = true;             ///< setting: load a rewarded ad once initialised, and reload on demand
  std::function<void()> successAction;    ///< runs after the player has earned a reward for the shown ad
  std::function<void()> failAction;       ///< runs when the shown rewarded ad cannot be shown

  /// Feeds what the manager has asked of the SDK and heard back; the ads themselves live in the SDK.
  void hashState(StateHash& h) const override;

 private:
  AdsSdk* sdk();
  bool online() const;
  AdRequest CreateAdRequest() const;
  void InitializeWithTimeDelay();
  void RetryInitialize();
  void InitializationCompleted();
  void loadBanner();
  void LoadInterstitial(std::int32_t id);
  void LoadInterstitial();
  void CreateAndLoadRewardedAd();
  void RemoveRewardedEvents();
  void SuccessCalled();
  bool askerStillThere() const;

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToLoad(const std::string& message);

  // The SDK objects. Only the surviving manager creates them, so they are one per run, as the game needs.
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;
  std::unique_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // lets the initialise callback see we are gone
  long long showAskedAtLoad_ = 0;  // the runtime's load count when the shown rewarded ad was asked for
  bool noSdkReported_ = false;
  bool noInterstitialsReported_ = false;
};

}  // namespace dtd
