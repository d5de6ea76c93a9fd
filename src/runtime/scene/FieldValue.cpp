/*
 * Converts JSON values to numbers, strings, vectors, colours and list places, throwing
 * std::invalid_argument at the first thing wrong. Each reader tests the JSON type before it
 * converts. Larger readers are built from smaller ones: readVec2 goes through readFloat and that
 * through readNumber, so the finite and range checks for floats stand in one place.
 */
#include "runtime/scene/FieldValue.h"

#include <cmath>
#include <stdexcept>

#include "runtime/base/Quote.h"
#include "runtime/scene/SceneLimits.h"

namespace dtd {
namespace {

using nlohmann::json;

[[noreturn]] void outOfRange(const std::string& value, const std::string& expected) {
  throw std::invalid_argument(shortened(value) + " is out of range: expected " + expected);
}

float channel(const json& j, std::size_t i, float fallback) {
  return i < j.size() ? readFloat(j[i], FieldRange::between(0, 1)) : fallback;
}

}  // namespace

double readNumber(const json& j, const FieldRange& range) {
  // careful: the parser turns true and false into numbers when asked; scene data means what it says
  if (!j.is_number()) throw std::invalid_argument("expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v)) throw std::invalid_argument("expected a finite number");
  if (!range.contains(v)) outOfRange(FieldRange::shown(v), range.describe());
  return v;
}

float readFloat(const json& j, const FieldRange& range) {
  const double v = readNumber(j, range);
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Tested while still a double, because casting a value beyond float's range is undefined. 1e39
  // is finite and may lie within the field's range, yet stops here.
  if (v > kLargest || v < -kLargest) outOfRange(FieldRange::shown(v), "a number between -3.4e38 and 3.4e38");
  return static_cast<float>(v);
}

// An unsigned value is compared with hi alone: it can't be below a lo of 0 or less, which is what
// readValue and readChoice pass.
std::int64_t readInteger(const json& j, std::int64_t lo, std::int64_t hi, const FieldRange& range) {
  if (!j.is_number_integer()) throw std::invalid_argument("expected an integer");
  // careful: a value past the signed 64-bit range only arrives as unsigned, and must not be converted first
  const bool inType = j.is_number_unsigned()
                          ? hi >= 0 && j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                          : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
  if (!inType) outOfRange(j.dump(), "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  const std::int64_t v = j.get<std::int64_t>();
  // The type's bounds come first: 300 for an unsigned char field limited to 0 to 100 is told "from
  // 0 to 255", while 200 passes them and is told "from 0 to 100".
  if (!range.contains(static_cast<double>(v))) outOfRange(j.dump(), "an integer " + range.describe());
  return v;
}

bool readBool(const json& j) {
  if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
  return j.get<bool>();
}

std::string readString(const json& j) {
  if (!j.is_string()) throw std::invalid_argument("expected a string");
  // A reference, so an overlong string is refused before it is copied. The limit counts bytes, so
  // text with multi-byte characters reaches it sooner.
  const auto& s = j.get_ref<const std::string&>();
  if (s.size() > SceneLimits::kStringLength)
    throw std::invalid_argument("a string of " + std::to_string(s.size()) + " bytes: expected at most " +
                                std::to_string(SceneLimits::kStringLength));
  return s;
}

// Must run before entries are indexed: operator[] on a const JSON array doesn't check the index.
void requireArray(const json& j, std::size_t lo, std::size_t hi, const char* what) {
  if (!j.is_array() || j.size() < lo || j.size() > hi) throw std::invalid_argument(std::string("expected ") + what);
}

Vec2 readVec2(const json& j, const FieldRange& range) {
  requireArray(j, 2, 2, "[x, y]");
  return {readFloat(j[0], range), readFloat(j[1], range)};
}

Vec3 readVec3(const json& j, const FieldRange& range) {
  requireArray(j, 2, 3, "[x, y] or [x, y, z]");
  return {readFloat(j[0], range), readFloat(j[1], range), j.size() > 2 ? readFloat(j[2], range) : 0.0f};
}

Color readColor(const json& j) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa", as art tools write colours
    const std::string s = readString(j);
    // Once length and digits are settled, stoi below can neither throw nor stop early. The length
    // test also comes before s[0].
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      throw std::invalid_argument("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // "#ff8000" gives 255 / 255 = 1, 128 / 255 = about 0.502 and 0, with alpha 1 because there is
    // no fourth pair.
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  }
  requireArray(j, 3, 4, "[r, g, b] or [r, g, b, a]");
  // At least three entries are certain here, so only alpha can fall back: [1, 0, 0] is opaque red.
  return {channel(j, 0, 0), channel(j, 1, 0), channel(j, 2, 0), channel(j, 3, 1)};
}

std::size_t readChoice(const json& j, std::span<const char* const> names) {
  // With three names 0 to 2 are taken, and 2.0 is refused as no integer. An empty list makes the
  // upper bound -1, which refuses every number.
  if (j.is_number()) return static_cast<std::size_t>(readInteger(j, 0, std::ssize(names) - 1, {}));
  const std::string name = readString(j);
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) return i;
    expected.append(i ? ", " : "").append(names[i]);
  }
  throw std::invalid_argument("unknown value " + quote(name) + ": expected one of " + expected + ", or its number");
}

}  // namespace dtd
