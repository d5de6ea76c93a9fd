#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads/RewardedAd.h"

namespace dtd {

class AdsReach;
class AdsStartup;

/// The manager's rewarded ad: preloaded, shown on request with a success and a failure action, and loaded again
/// after each show.
class RewardedAdOffer {
 public:
  /// unit and reloads are the manager's settings: the rewarded unit, and whether a show with nothing loaded loads one.
  RewardedAdOffer(AdsReach& reach, const AdsStartup& startup, const std::string& unit, const bool& reloads)
      : reach_(reach), startup_(startup), unit_(unit), reloads_(reloads) {}

  /// Replaces the rewarded ad with a new one for the unit and loads it.
  void load();
  /// Shows the loaded ad; Success runs at the end of the frame the reward is earned in, Fail when none is ready
  /// (at once) or it cannot be shown. Neither runs once another scene has loaded since the call.
  void show(std::function<void()> Success, std::function<void()> Fail);

  /// Whether a rewarded ad has been made.
  bool made() const { return static_cast<bool>(ad_); }

 private:
  void unsubscribe();
  void earned();
  void failedToShow(const std::string& message);
  void closed();
  void failedToLoad(const std::string& message);
  bool askerStillThere() const;

  AdsReach& reach_;
  const AdsStartup& startup_;
  const std::string& unit_;
  const bool& reloads_;
  std::function<void()> successAction_;  // for the ad on screen: runs after the player earned the reward
  std::function<void()> failAction_;     // for the ad on screen: runs when it cannot be shown
  long long showAskedAtLoad_ = 0;        // the runtime's load count when the ad on screen was asked for
  // careful: its handlers hold this part, which the manager owns as long as the ad
  std::unique_ptr<RewardedAd> ad_;
};

}  // namespace dtd
