#include "game/ads/AdsCallingDemo.h"

#include <array>

#include "game/ads/MobAdsNetwork.h"
#include "runtime/StepTable.h"

namespace dtd {
const std::array<StepEntry<AdsCallingDemo>, 4> AdsCallingDemo::kSteps{{
    {"Initialization", &AdsCallingDemo::Initialization},
    {"ShowIntersititial", &AdsCallingDemo::ShowIntersititial},
    {"ShowBanner", &AdsCallingDemo::ShowBanner},
    {"HideBanner", &AdsCallingDemo::HideBanner},
}};

void AdsCallingDemo::Initialization() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->InitializeAds();
}

void AdsCallingDemo::ShowIntersititial() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->ShowInterstitial();
}

void AdsCallingDemo::ShowBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->showBanner();
}

void AdsCallingDemo::HideBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance(runtime())) ads->HideBanner();
}

}  // namespace dtd
