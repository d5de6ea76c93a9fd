/*
 * Starts the ads SDK once the device is online, passing consent first and retrying while offline.
 */
#include "game/ads/AdsStartup.h"

#include "game/ads/AdConsent.h"
#include "game/ads/AdsReach.h"
#include "runtime/run/Runtime.h"
#include "services/ads/AdsSdk.h"

namespace dtd {
namespace {

constexpr double kRetrySeconds = 5;  // real time: the wait must not stretch with game time

}  // namespace

void AdsStartup::initialize() {
  if (initialized_) return;
  AdsSdk* sdk = reach_.sdk();
  if (!sdk) return;
  if (!reach_.online()) {
    retryLater();
    return;
  }
  passAdConsent(*sdk, adConsentGiven(reach_.runtime().device()));
  // The callback may come after this object is gone, so it checks the weak pointer before touching
  // any member.
  sdk->initialize([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    // Set before ready_(), since the banner's show() does nothing until this is true.
    initialized_ = true;
    ready_();
  });
  sdk->setPauseWhileFullScreen(true);
}

void AdsStartup::retryLater() {
  if (retryPending_) return;
  retryPending_ = true;
  reach_.runtime().after(kRetrySeconds, reach_.object(), kRetryStep, Clock::Real);
}

void AdsStartup::retry() {
  // Cleared first; otherwise a retry that is still offline could not schedule the next one.
  retryPending_ = false;
  initialize();
}

}  // namespace dtd
