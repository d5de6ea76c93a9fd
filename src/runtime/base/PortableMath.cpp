#include "runtime/base/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace dtd::portable {
namespace {

// Only the exact functions of <cmath> are used here (fmod, floor, sqrt, abs, the tests of class and sign):
// IEEE defines their results to the bit.

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Taylor series to well below double rounding on the reduced ranges (|y| <= pi/4 and a hair over): the next
// term is under 1e-19 of the result. Each coefficient is an exact integer divided once by the compiler.
double sinKernel(double y) {
  if (y == 0) return y;  // keeps the sign of -0
  const double y2 = y * y;
  double p = 1.0 / 355687428096000;  // 1/17!
  p = p * y2 - 1.0 / 1307674368000;
  p = p * y2 + 1.0 / 6227020800;
  p = p * y2 - 1.0 / 39916800;
  p = p * y2 + 1.0 / 362880;
  p = p * y2 - 1.0 / 5040;
  p = p * y2 + 1.0 / 120;
  p = p * y2 - 1.0 / 6;
  return y + y * y2 * p;  // y first, so a tiny y comes back unchanged
}

double cosKernel(double y) {
  const double y2 = y * y;
  double p = 1.0 / 6402373705728000;  // 1/18!
  p = p * y2 - 1.0 / 20922789888000;
  p = p * y2 + 1.0 / 87178291200;
  p = p * y2 - 1.0 / 479001600;
  p = p * y2 + 1.0 / 3628800;
  p = p * y2 - 1.0 / 40320;
  p = p * y2 + 1.0 / 720;
  p = p * y2 - 1.0 / 24;
  p = p * y2 + 1.0 / 2;
  return 1 - y2 * p;
}

// The sine and cosine of quadrant * (pi / 2) + y, for a small y in radians.
SinCos inQuadrant(long long quadrant, double y) {
  const double s = sinKernel(y), c = cosKernel(y);
  switch (((quadrant % 4) + 4) % 4) {
    case 0: return {static_cast<float>(s), static_cast<float>(c)};
    case 1: return {static_cast<float>(c), static_cast<float>(-s)};
    case 2: return {static_cast<float>(-s), static_cast<float>(-c)};
    default: return {static_cast<float>(-c), static_cast<float>(s)};
  }
}

// Half turns: x mod 2 is exact (fmod), and so is taking off the nearest quarter turn, so only the last step,
// times pi, rounds.
SinCos halfTurns(float x) {
  if (!std::isfinite(x)) return {kNaN, kNaN};
  const double r = std::fmod(static_cast<double>(x), 2.0);
  const double k = std::floor(2 * r + 0.5);
  return inQuadrant(static_cast<long long>(k), (r - 0.5 * k) * kPi);
}

// 2^z for |z| within the exponents a float result can have; the caller keeps z in [-200, 200].
double exp2Bounded(double z) {
  const double n = std::floor(z + 0.5);
  const double y = (z - n) * std::numbers::ln2;  // z - n is exact, and |y| <= ln2 / 2
  // e^y: the next term, y^15 / 15!, is under 1e-20
  double p = 1.0 / 87178291200;  // 1/14!
  p = p * y + 1.0 / 6227020800;
  p = p * y + 1.0 / 479001600;
  p = p * y + 1.0 / 39916800;
  p = p * y + 1.0 / 3628800;
  p = p * y + 1.0 / 362880;
  p = p * y + 1.0 / 40320;
  p = p * y + 1.0 / 5040;
  p = p * y + 1.0 / 720;
  p = p * y + 1.0 / 120;
  p = p * y + 1.0 / 24;
  p = p * y + 1.0 / 6;
  p = p * y + 1.0 / 2;
  p = p * y + 1;
  p = p * y + 1;
  // 2^n made from its bits: a normal double for every n here, so the product is exact
  const auto bits = static_cast<std::uint64_t>(static_cast<long long>(n) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// log2 of a positive finite double: its exponent, plus the logarithm of a mantissa in [sqrt(1/2), sqrt(2)).
double log2Positive(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  // a float's subnormals are normal doubles, so the exponent field is never zero here
  auto e = static_cast<long long>((bits >> 52) & 0x7ff) - 1023;
  bits = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
  double m;
  std::memcpy(&m, &bits, sizeof m);
  if (m > std::numbers::sqrt2) {
    m /= 2;
    ++e;
  }
  // ln m = 2 atanh(s) with |s| <= 0.172; the next term, s^25 / 25, is under 1e-20
  const double s = (m - 1) / (m + 1), s2 = s * s;
  double p = 1.0 / 23;
  for (int k = 21; k >= 1; k -= 2) p = p * s2 + 1.0 / k;
  return static_cast<double>(e) + 2 * s * p * std::numbers::log2e;
}

// atan(u) in degrees for |u| <= tan(pi / 8): halved twice by atan u = 2 atan(u / (1 + sqrt(1 + u^2))), then a
// series whose next term is under 1e-21 of the result.
double atanDegreesSmall(double u) {
  for (int i = 0; i < 2; ++i) u = u / (1 + std::sqrt(1 + u * u));
  const double u2 = u * u;
  double p = 1.0 / 19;
  for (int k = 17; k >= 1; k -= 2) p = -p * u2 + 1.0 / k;
  return 4 * u * p * kDegreesPerRadian;
}

}  // namespace

float sinPi(float x) { return halfTurns(x).sin; }

float cosPi(float x) { return halfTurns(x).cos; }

SinCos sinCosDegrees(float degrees) {
  if (!std::isfinite(degrees)) return {kNaN, kNaN};
  const double d = std::fmod(static_cast<double>(degrees), 360.0);
  const double k = std::floor(d / 90 + 0.5);
  return inQuadrant(static_cast<long long>(k), (d - 90 * k) * (kPi / 180));  // d - 90k is exact
}

float atan2Degrees(float y, float x) {
  if (std::isnan(y) || std::isnan(x)) return kNaN;
  const double ay = std::abs(static_cast<double>(y)), ax = std::abs(static_cast<double>(x));
  double a;  // the angle in [0, 90] for |y| and |x|
  if (ay == 0 && ax == 0) {
    a = 0;
  } else if (std::isinf(ay) && std::isinf(ax)) {
    a = 45;
  } else {
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax;  // in [0, 1]
    constexpr double kTanEighth = 0.41421356237309503;  // tan(pi / 8), below sqrt(2) - 1
    a = t > kTanEighth ? 45 + atanDegreesSmall((t - 1) / (t + 1)) : atanDegreesSmall(t);
    if (steep) a = 90 - a;
  }
  if (std::signbit(x)) a = 180 - a;
  return static_cast<float>(std::signbit(y) ? -a : a);
}

float exp2(float x) {
  if (std::isnan(x)) return x;
  if (x > 200) return std::numeric_limits<float>::infinity();
  if (x < -200) return 0;
  return static_cast<float>(exp2Bounded(x));
}

float pow(float base, float exponent) {
  if (exponent == 0 || base == 1) return 1;
  if (std::isnan(base) || std::isnan(exponent) || base < 0) return kNaN;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (base == 0) return exponent > 0 ? 0 : kInf;
  if (std::isinf(base)) return exponent > 0 ? kInf : 0;
  const double z = static_cast<double>(exponent) * log2Positive(base);
  if (z > 200) return kInf;
  if (z < -200) return 0;
  return static_cast<float>(exp2Bounded(z));
}

}  // namespace dtd::portable
