#pragma once

#include <map>
#include <string>
#include <vector>

namespace dtd {

/// What an ad load asks the ads SDK for: targeting keywords and network extras.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;  ///< e.g. "npa" = "1" for non-personalised ads
};

}  // namespace dtd
