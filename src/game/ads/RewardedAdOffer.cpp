#include "game/ads/RewardedAdOffer.h"

#include "game/ads/AdsReach.h"
#include "game/ads/AdsStartup.h"
#include "runtime/run/Runtime.h"
#include "services/ads/AdsSdk.h"

namespace dtd {

void RewardedAdOffer::load() {
  AdsSdk* sdk = reach_.sdk();
  if (!sdk) return;
  ad_ = sdk->createRewarded(unit_);
  Log& log = reach_.log();
  ad_->setEvents({
      [&log] { log.game("RewardedAdLoaded event received"); },
      [this](const std::string& m) { failedToLoad(m); },
      [&log] { log.game("RewardedAdOpening event received"); },
      [this](const std::string& m) { failedToShow(m); },
      [this] { earned(); },
      [this] { closed(); },
  });
  ad_->load(reach_.request());
}

void RewardedAdOffer::unsubscribe() {
  if (ad_) ad_->setEvents({});
}

void RewardedAdOffer::show(std::function<void()> Success, std::function<void()> Fail) {
  if (ad_ && ad_->isLoaded()) {
    // careful: a show that is refused at once must not take over the answers of the one still on screen
    successAction_ = std::move(Success);
    failAction_ = std::move(Fail);
    showAskedAtLoad_ = reach_.runtime().loads();
    ad_->show();
    return;
  }
  const bool existed = ad_ != nullptr;
  if (reach_.online() && startup_.initialized() && reloads_) load();
  if (Fail) Fail();
  if (existed) reach_.log().game("Rewarded ad is not ready yet");
}

bool RewardedAdOffer::askerStillThere() const { return reach_.runtime().loads() == showAskedAtLoad_; }

void RewardedAdOffer::earned() {
  // The reward is granted outside the SDK's event, once the frame's own work is done; it goes to the show that
  // earned it, and only while the scene that asked is still the one loaded.
  if (!askerStillThere()) return;
  reach_.runtime().atEndOfFrame([action = successAction_] {
    if (action) action();
  });
}

void RewardedAdOffer::failedToShow(const std::string& message) {
  unsubscribe();
  if (failAction_ && askerStillThere()) failAction_();
  load();
  reach_.log().game("RewardedAdFailedToShow event received with message: " + message);
}

void RewardedAdOffer::closed() {
  unsubscribe();
  load();
  reach_.log().game("RewardedAdClosed event received");
}

void RewardedAdOffer::failedToLoad(const std::string& message) {
  unsubscribe();
  reach_.log().game("RewardedAdFailedToLoad event received with message: " + message);
}

}  // namespace dtd
