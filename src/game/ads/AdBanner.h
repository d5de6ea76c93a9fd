#pragma once

#include <memory>
#include <string>

#include "game/ads/BannerStatus.h"
#include "services/ads/BannerView.h"

namespace dtd {

class AdsReach;
class AdsStartup;

/// The banner at the top of the screen: the state the game last asked for, applied once the SDK is initialised
/// and again when a banner finishes loading.
class AdBanner {
 public:
  /// unit is the manager's setting, read each time a banner is made.
  AdBanner(AdsReach& reach, const AdsStartup& startup, const std::string& unit)
      : reach_(reach), startup_(startup), unit_(unit) {}

  /// Records Show; once initialised, shows the banner, loading one if there is none.
  void show();
  /// Records Hide; once initialised, hides the banner.
  void hide();
  /// Replaces the banner with a new one for the unit, at the top and the screen's width, and loads it.
  void load();

  /// The state the game last asked for.
  BannerStatus status() const { return status_; }
  /// Whether a banner has been made.
  bool made() const { return static_cast<bool>(view_); }

 private:
  void loaded();

  AdsReach& reach_;
  const AdsStartup& startup_;
  const std::string& unit_;
  BannerStatus status_ = BannerStatus::Show;
  // careful: its handlers hold this part, which the manager owns as long as the banner
  std::unique_ptr<BannerView> view_;
};

}  // namespace dtd
