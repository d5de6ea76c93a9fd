#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace dtd::test {

/// A case's description as a test name: each word capitalised, everything but letters and digits dropped
/// ("an odd width splits the bar" → "AnOddWidthSplitsTheBar"), so CTest lists the same readable name every build.
inline std::string caseName(std::string_view what) {
  std::string out;
  bool wordStart = true;
  for (const char ch : what) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(c)) : ch;
    wordStart = false;
  }
  return out.empty() ? "Unnamed" : out;
}

/// A name generator for INSTANTIATE_TEST_SUITE_P over parameters that carry a `what` description.
struct NameFromWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace dtd::test
