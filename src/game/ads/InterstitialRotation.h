#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/InterstitialAd.h"

namespace dtd {

class AdsReach;
class AdsStartup;

/// The interstitials, in rotation through the list of units: one preloaded at a time, the next loaded after each
/// close and after each show that found nothing loaded.
class InterstitialRotation {
 public:
  /// units is the manager's setting, read each time an interstitial is made.
  InterstitialRotation(AdsReach& reach, const AdsStartup& startup, const std::vector<std::string>& units)
      : reach_(reach), startup_(startup), units_(units) {}

  /// Loads the unit at index id, or the next in rotation when id is not one of the list's.
  void load(std::int32_t id);
  /// Loads the next unit in rotation, back to the first after the last.
  void loadNext();
  /// Shows the loaded interstitial; otherwise, online and initialised, loads the next one.
  void show();
  /// The rotation begins at the first unit: the SDK is initialised.
  void begin() { counter_ = 0; }

  /// The index of the unit loaded last; -1 before the SDK is initialised.
  std::int32_t counter() const { return counter_; }
  /// Whether an interstitial has been made.
  bool made() const { return static_cast<bool>(ad_); }
  /// Whether the empty list has been reported.
  bool emptyReported() const { return emptyReported_; }

 private:
  void closed();
  void failedToLoad(const std::string& message);

  AdsReach& reach_;
  const AdsStartup& startup_;
  const std::vector<std::string>& units_;
  std::int32_t counter_ = -1;
  bool emptyReported_ = false;
  // careful: its handlers hold this part, which the manager owns as long as the ad
  std::unique_ptr<InterstitialAd> ad_;
};

}  // namespace dtd
