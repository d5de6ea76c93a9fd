#pragma once

#include "services/ads/AdRequest.h"

namespace dtd {

class AdsSdk;
class DeviceServices;

/// The player's consent to personalised ads: given only when the setting "ConsentSet" is stored and is 1. A missing
/// setting, or any other value, is no consent; the game never writes it.
bool adConsentGiven(const DeviceServices& device);

/// Tells the four mediation networks, in the SDK's order, whether the player consented.
void passAdConsent(AdsSdk& sdk, bool given);

/// An ad request: the keyword "game", and "npa" = "1" (non-personalised ads) unless the player consented.
AdRequest consentedAdRequest(const DeviceServices& device);

}  // namespace dtd
