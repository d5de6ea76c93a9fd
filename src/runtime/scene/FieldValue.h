#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/scene/FieldRange.h"
#include "runtime/base/Vec.h"

namespace dtd {

// Checked conversions from scene data values to field values. A value of the wrong kind, not finite, beyond what
// its type holds or outside its range throws std::invalid_argument saying which; the loader adds the file, object
// and field.

/// A finite number within the range.
double readNumber(const nlohmann::json& j, const FieldRange& range);
/// A finite number that a float holds, within the range.
float readFloat(const nlohmann::json& j, const FieldRange& range);
/// An integer from lo to hi (the type's bounds, narrowed by the field's range).
std::int64_t readInteger(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, const FieldRange& range);
bool readBool(const nlohmann::json& j);
/// A string of at most SceneLimits::kStringLength bytes.
std::string readString(const nlohmann::json& j);
/// An array of lo to hi entries.
void requireArray(const nlohmann::json& j, std::size_t lo, std::size_t hi, const char* what);
Vec2 readVec2(const nlohmann::json& j, const FieldRange& range);
/// [x, y] or [x, y, z]; z is 0 when left out.
Vec3 readVec3(const nlohmann::json& j, const FieldRange& range);
/// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a], every channel from 0 to 1.
Color readColor(const nlohmann::json& j);
/// One of a list of names, given by name or by its place in the list: that place.
std::size_t readChoice(const nlohmann::json& j, std::span<const char* const> names);

/// Whether T is a std::vector: a list field, read entry by entry.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

/// Reads a field's value into out; any other type goes through its from_json, which checks as these do.
template <class T>
void readValue(const nlohmann::json& j, T& out, const FieldRange& range = {}) {
  if constexpr (std::is_same_v<T, bool>) {
    out = readBool(j);
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(sizeof(T) <= sizeof(std::int64_t) && !std::is_same_v<T, std::uint64_t>);
    out = static_cast<T>(readInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), range));
  } else if constexpr (std::is_same_v<T, float>) {
    out = readFloat(j, range);
  } else if constexpr (std::is_same_v<T, double>) {
    out = readNumber(j, range);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = readString(j);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    out = readVec2(j, range);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    out = readVec3(j, range);
  } else if constexpr (std::is_same_v<T, Color>) {
    out = readColor(j);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw std::invalid_argument("expected an array");
    T list;
    list.reserve(j.size());
    for (const nlohmann::json& e : j) readValue(e, list.emplace_back(), range);
    out = std::move(list);
  } else {
    out = j.get<T>();
  }
}

}  // namespace dtd
