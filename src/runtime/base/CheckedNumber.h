#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace dtd {

/// The longest stretch of game time an option or a script command may ask for: a week, far beyond any run, and
/// far from where a frame count or a float time loses its meaning.
inline constexpr double kLongestSeconds = 7 * 24 * 3600;

/// The whole of text as a real the way std::from_chars reads it: no leading space or '+', no hexadecimal, and
/// a value that rounds to zero or to infinity refused; nothing when it is not one.
/// careful: through strtod because the browser build's standard library has no floating-point from_chars
inline std::optional<double> readReal(std::string_view text) {
  if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
      text.front() == '\v' || text.front() == '\f' || text.front() == '\r' ||
      text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string whole(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(whole.c_str(), &end);
  if (end != whole.c_str() + whole.size()) return std::nullopt;
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  return value;
}

/// The whole of text as a number of type T from lo to hi (integers in base 10; reals plain or with an exponent);
/// nothing when it is not one, when it does not fit T, or when it lies outside lo..hi (so never inf or nan).
template <class T>
std::optional<T> checkedNumber(std::string_view text, T lo, T hi) {
  T value{};
  if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> real = readReal(text);
    if (!real) return std::nullopt;
    value = static_cast<T>(*real);
  } else {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
  }
  // careful: written so that nan, which compares false with everything, is refused
  if (!(value >= lo && value <= hi)) return std::nullopt;
  return value;
}

}  // namespace dtd
