#pragma once

#include <string>
#include <string_view>

namespace dtd {

/// A name written as a literal prefix, a number and a literal suffix ("p"+i+"a"); without a number it is the prefix.
struct NamePattern {
  std::string_view prefix{};
  std::string_view suffix{};
  bool numbered = false;

  /// The name for number i.
  std::string with(int i) const {
    std::string s(prefix);
    if (numbered) s += std::to_string(i);
    s += suffix;
    return s;
  }
};

}  // namespace dtd
