/*
 * Reaches the run, its log and the device through the owning component on each call; only the flag
 * for the missing SDK is kept here.
 */
#include "game/ads/AdsReach.h"

#include "game/ads/AdConsent.h"
#include "runtime/run/Runtime.h"

namespace dtd {

AdsSdk* AdsReach::sdk() {
  AdsSdk* s = runtime().ads();
  if (!s && !noSdkReported_) {
    // Each ad load asks again, so the flag keeps the log to one error.
    noSdkReported_ = true;
    log().error("no ads SDK installed: ads stay off");
  }
  return s;
}

bool AdsReach::online() const { return runtime().device().reachability() != Reachability::None; }

AdRequest AdsReach::request() const { return consentedAdRequest(runtime().device()); }

Runtime& AdsReach::runtime() const { return owner_.runtime(); }

Log& AdsReach::log() const { return runtime().log(); }

Object& AdsReach::object() const { return owner_.object(); }

}  // namespace dtd
