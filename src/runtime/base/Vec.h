#pragma once

#include <cmath>

namespace dtd {

/// A point or size on the 2D screen or in the world plane.
struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

/// A position, Euler angle triple (degrees) or scale.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

/// Straight-line distance between two vectors.
inline float distance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// An RGBA colour, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

/// Opaque white: a shown sprite.
inline constexpr Color kShown{1, 1, 1, 1};
/// Transparent white: a hidden sprite.
inline constexpr Color kHidden{1, 1, 1, 0};

}  // namespace dtd
