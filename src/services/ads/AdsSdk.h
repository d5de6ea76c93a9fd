#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads/BannerView.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedAd.h"

namespace dtd {

/// The mobile ads SDK with its mediation networks, as the game uses it. Every callback runs on the main thread.
///
/// A runtime is built with one (main: the simulated SDK; tests: their own) that outlives it; game code reaches it
/// through Runtime::ads().
class AdsSdk {
 public:
  /// Data-use consent values of mediation network 1.
  enum class DataUse { NonBehavioural = 0, Behavioural = 1 };

  virtual ~AdsSdk() = default;

  /// Starts the SDK; completed runs once it is ready.
  virtual void initialize(std::function<void()> completed) = 0;
  /// Whether the app is paused while a full-screen ad is shown.
  virtual void setPauseWhileFullScreen(bool on) = 0;

  /// Mediation network 1: data-use consent under the GDPR.
  virtual void setNetwork1DataUse(DataUse use) = 0;
  /// Mediation network 2: whether the user consented.
  virtual void setNetwork2HasUserConsent(bool consent) = 0;
  /// Mediation network 3: the GDPR consent metadata.
  virtual void setNetwork3GdprConsent(bool consent) = 0;
  /// Mediation network 4: whether the GDPR applies to this user.
  virtual void setNetwork4GdprRequired(bool required) = 0;
  /// Mediation network 4: the GDPR consent string.
  virtual void setNetwork4ConsentString(const std::string& consent) = 0;

  /// A banner for the ad unit, not yet loaded.
  virtual std::unique_ptr<BannerView> createBanner(const std::string& unit, BannerView::Size size,
                                                   BannerView::Position position) = 0;
  /// An interstitial for the ad unit, not yet loaded.
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unit) = 0;
  /// A rewarded ad for the ad unit, not yet loaded.
  virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unit) = 0;
};

}  // namespace dtd
