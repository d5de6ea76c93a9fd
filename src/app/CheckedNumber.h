#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace dtd {

/// The longest stretch of game time an option or a script command may ask for: a week, far beyond any run, and
/// far from where a frame count or a float time loses its meaning.
inline constexpr double kLongestSeconds = 7 * 24 * 3600;

/// The whole of text as a number of type T from lo to hi (integers in base 10; reals plain or with an exponent);
/// nothing when it is not one, when it does not fit T, or when it lies outside lo..hi (so never inf or nan).
template <class T>
std::optional<T> checkedNumber(std::string_view text, T lo, T hi) {
  T value{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  // careful: written so that nan, which compares false with everything, is refused
  if (!(value >= lo && value <= hi)) return std::nullopt;
  return value;
}

}  // namespace dtd
