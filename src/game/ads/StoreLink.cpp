/*
 * Builds the address by plain concatenation; an empty package name leaves the bare prefix.
 */
#include "game/ads/StoreLink.h"

namespace dtd {

std::string storeLink(std::string_view packageName) { return "market://details?id=" + std::string(packageName); }

}  // namespace dtd
