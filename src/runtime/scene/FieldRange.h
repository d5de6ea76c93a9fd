#pragma once

#include <limits>
#include <string>

namespace dtd {

/// The values a number in scene data may take beyond what its type holds; a Vec2, Vec3 or list field applies it to
/// each of its numbers.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExcluded = false;  ///< min itself is out of range (a size that must be positive)

  /// Any value of the type.
  static constexpr FieldRange any() { return {}; }
  /// lo or more.
  static constexpr FieldRange atLeast(double lo) { return {lo, std::numeric_limits<double>::infinity(), false}; }
  /// More than lo.
  static constexpr FieldRange above(double lo) { return {lo, std::numeric_limits<double>::infinity(), true}; }
  /// From lo to hi, both included.
  static constexpr FieldRange between(double lo, double hi) { return {lo, hi, false}; }

  bool contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
  /// What an error says is expected: "at least 0", "above 0", "from 0 to 1".
  std::string describe() const;
  /// A number as errors show it, to nine significant digits.
  static std::string shown(double v);
};

}  // namespace dtd
