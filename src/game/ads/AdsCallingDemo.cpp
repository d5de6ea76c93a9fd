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
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance()) ads->InitializeAds();
}

void AdsCallingDemo::ShowIntersititial() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance()) ads->ShowInterstitial();
}

void AdsCallingDemo::ShowBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance()) ads->showBanner();
}

void AdsCallingDemo::HideBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::Instance()) ads->HideBanner();
}

}  // namespace dtd
