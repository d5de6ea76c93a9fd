#pragma once

#include <functional>
#include <string>

#include "services/ads/AdRequest.h"

namespace dtd {

/// A full-screen rewarded ad of the ads SDK, shown once per load. Destroying the object destroys the ad.
class RewardedAd {
 public:
  /// Handlers for its events; an empty one is not called. They run on the main thread.
  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
  };

  virtual ~RewardedAd() = default;
  /// Replaces every handler; Events{} unsubscribes them all.
  virtual void setEvents(Events events) = 0;
  /// Starts a load; `loaded` or `failedToLoad` follows.
  virtual void load(const AdRequest& request) = 0;
  /// Whether a load has completed and the ad has not been shown since.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad: `opening`, then `earnedReward` if the player watched it through, then `closed`;
  /// `failedToShow` instead when it cannot be shown.
  virtual void show() = 0;
};

}  // namespace dtd
