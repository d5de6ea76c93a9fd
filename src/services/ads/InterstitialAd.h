#pragma once

#include "services/ads/AdEvents.h"
#include "services/ads/AdRequest.h"

namespace dtd {

/// A full-screen interstitial of the ads SDK, shown once per load. Destroying the object destroys the ad.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Replaces every handler; AdEvents{} unsubscribes them all.
  virtual void setEvents(AdEvents events) = 0;
  /// Starts a load; `loaded` or `failedToLoad` follows.
  virtual void load(const AdRequest& request) = 0;
  /// Whether a load has completed and the ad has not been shown since.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad; `opened`, later `closed`, follow.
  virtual void show() = 0;
};

}  // namespace dtd
