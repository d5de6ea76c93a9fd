#pragma once

#include <string>
#include <string_view>

namespace dtd {

/// The game's page in the platform's store: "market://details?id=" followed by the package identifier.
std::string storeLink(std::string_view packageName);

}  // namespace dtd
