#include "game/ads/AdsCallingDemo.h"

#include "game/ads/MobAdsNetwork.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

void AdsCallingDemo::steps(StepCall& table) {
  // The ad manager's InitializeAds().
  table.step("Initialization", [&] {
    if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->InitializeAds();
  });
  // The ad manager's ShowInterstitial().
  table.step("ShowIntersititial", [&] {
    if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->ShowInterstitial();
  });
  // The ad manager's showBanner().
  table.step("ShowBanner", [&] { if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->showBanner(); });
  // The ad manager's HideBanner().
  table.step("HideBanner", [&] { if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->HideBanner(); });
}

}  // namespace dtd
