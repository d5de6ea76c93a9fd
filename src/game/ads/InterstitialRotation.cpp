/*
 * Holds one interstitial at a time and steps through the list of units. show() displays it if it
 * is loaded and otherwise only requests the next, while closing one loads its successor. A failed
 * load is not retried until the next show().
 */
#include "game/ads/InterstitialRotation.h"

#include "game/ads/AdsReach.h"
#include "game/ads/AdsStartup.h"
#include "runtime/base/Log.h"
#include "services/ads/AdsSdk.h"

namespace dtd {

// Loading by a valid index leaves counter_ alone; only loadNext() and begin() move it.
void InterstitialRotation::load(std::int32_t id) {
  if (units_.empty()) {
    // The rotation has nothing to land on; say so once instead of looping.
    if (!emptyReported_) reach_.log().error("InterstitialIds is empty: no interstitial is loaded");
    emptyReported_ = true;
    return;
  }
  if (id < 0 || static_cast<std::size_t>(id) >= units_.size()) {
    loadNext();
    return;
  }
  ad_.reset();
  AdsSdk* sdk = reach_.sdk();
  if (!sdk) return;
  ad_ = sdk->createInterstitial(units_[static_cast<std::size_t>(id)]);
  Log& log = reach_.log();
  ad_->setEvents({
      [&log] { log.game("HandleInterstitialLoaded event received"); },
      [this](const std::string& m) { failedToLoad(m); },
      [&log] { log.game("HandleInterstitialOpened event received"); },
      [this] { closed(); },
      [&log] { log.game("HandleInterstitialLeftApplication event received"); },
  });
  ad_->load(reach_.request());
}

void InterstitialRotation::loadNext() {
  counter_ += 1;
  if (counter_ >= 0 && static_cast<std::size_t>(counter_) < units_.size()) {
    load(counter_);
    return;
  }
  // With three units the counter runs 0, 1, 2, then 3 is out of range and it returns to 0.
  counter_ = 0;
  load(0);
}

void InterstitialRotation::show() {
  if (ad_ && ad_->isLoaded()) {
    ad_->show();
    return;
  }
  if (reach_.online() && startup_.initialized()) loadNext();
}

void InterstitialRotation::closed() {
  reach_.log().game("HandleInterstitialClosed event received");
  // Detaches the finished ad's handlers, so a late event from it cannot advance the rotation
  // again.
  if (ad_) ad_->setEvents({});
  loadNext();
}

void InterstitialRotation::failedToLoad(const std::string& message) {
  reach_.log().game("HandleInterstitialFailedToLoad event received with message: " + message);
  if (ad_) ad_->setEvents({});
}

}  // namespace dtd
