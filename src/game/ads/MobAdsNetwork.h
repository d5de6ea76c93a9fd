#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdBanner.h"
#include "game/ads/AdsReach.h"
#include "game/ads/AdsStartup.h"
#include "game/ads/BannerStatus.h"
#include "game/ads/InterstitialRotation.h"
#include "game/ads/RewardedAdOffer.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// The game's one ad manager, placed in the main menu: passes consent to the ads SDK, initialises it (every 5 s of
/// real time while offline), keeps the banner at the top, rotates through the interstitials, preloads a rewarded ad,
/// and opens the store page. The first one survives every scene load; a copy that arrives later destroys itself.
/// It reaches the SDK through Runtime::ads(); in a run without one it logs an error and does nothing.
class MobAdsNetwork final : public NamedSteps<MobAdsNetwork> {
 public:
  /// Its steps, for buttons and the retry's continuation: the members below that the game also calls directly.
  void steps(StepCall& table);
  static constexpr std::string_view kType = "MobAdsNetwork";  ///< its name in scene data

  /// Stops being the run's manager if it is.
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

  /// The SDK has reported that initialisation completed.
  bool initialized() const { return startup_.initialized(); }
  /// The banner state the game last asked for.
  BannerStatus statusOfBanner() const { return banner_.status(); }
  /// Index in InterstitialIds of the interstitial loaded last; 0 once initialised.
  std::int32_t interstitialCounter() const { return interstitials_.counter(); }

  // The settings, from the scene data.
  std::string BannerID = "dtd-test-banner-0001";           ///< our test banner unit by default
  std::string RewardedVideoId = "dtd-test-rewarded-0001";  ///< our test rewarded unit by default
  std::string PackageName;                                 ///< the game's package identifier, for the store link
  /// Interstitial units, shown in rotation; our test interstitial unit by default.
  std::vector<std::string> InterstitialIds{"dtd-test-interstitial-0001"};
  bool bannerUsed = true;       ///< load a banner once initialised
  bool intersitialUsed = true;  ///< load the first interstitial once initialised
  bool rewardedAdUsed = true;   ///< load a rewarded ad once initialised, and reload it on demand

  /// Feeds what the manager has asked of the SDK and heard back; the ads themselves live in the SDK.
  void hashState(StateHash& h) const override;

 private:
  void initializationCompleted();

  // The parts own the SDK objects. Only the surviving manager makes them, so they are one per run, as the game needs.
  AdsReach reach_{*this};
  AdsStartup startup_{reach_, [this] { initializationCompleted(); }};
  AdBanner banner_{reach_, startup_, BannerID};
  InterstitialRotation interstitials_{reach_, startup_, InterstitialIds};
  RewardedAdOffer rewarded_{reach_, startup_, RewardedVideoId, rewardedAdUsed};
};

}  // namespace dtd
