/*
 * Reads the stored consent and turns it into SDK settings and ad request extras.
 */
#include "game/ads/AdConsent.h"

#include <optional>

#include "services/DeviceServices.h"
#include "services/ads/AdsSdk.h"

namespace dtd {
namespace {

constexpr const char* kConsentKey = "ConsentSet";

}  // namespace

bool adConsentGiven(const DeviceServices& device) {
  // Absent and zero both mean no, and so does a stored 2: only exactly 1 passes.
  const std::optional<int> stored = device.setting(kConsentKey);
  return stored && *stored == 1;
}

void passAdConsent(AdsSdk& sdk, bool given) {
  sdk.setNetwork1DataUse(given ? AdsSdk::DataUse::Behavioural : AdsSdk::DataUse::NonBehavioural);
  sdk.setNetwork2HasUserConsent(given);
  sdk.setNetwork3GdprConsent(given);
  sdk.setNetwork4GdprRequired(given);
  sdk.setNetwork4ConsentString(given ? "1" : "0");
}

AdRequest consentedAdRequest(const DeviceServices& device) {
  AdRequest request;
  request.keywords.push_back("game");
  // The extra is added only without consent; with it, the key is left out rather than set to "0".
  if (!adConsentGiven(device)) request.extras["npa"] = "1";
  return request;
}

}  // namespace dtd
