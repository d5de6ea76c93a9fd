#pragma once

#include <array>

#include "runtime/StepTable.h"

namespace dtd {

/// Four ad-manager operations for buttons; each does nothing when there is no ad manager.
class AdsCallingDemo final : public Steps<AdsCallingDemo> {
 public:
  /// Initialization, ShowIntersititial, ShowBanner and HideBanner.
  static const std::array<StepEntry<AdsCallingDemo>, 4> kSteps;
  static constexpr std::string_view kType = "AdsCallingDemo";  ///< its name in scene data

  std::string_view typeName() const override { return kType; }

  /// The ad manager's InitializeAds().
  void Initialization();
  /// The ad manager's ShowInterstitial().
  void ShowIntersititial();
  /// The ad manager's showBanner().
  void ShowBanner();
  /// The ad manager's HideBanner().
  void HideBanner();
};

}  // namespace dtd
