/*
 * Holds the portable float functions against the standard library's double versions, rounded to
 * float, and against exact values at the points where rounding is not accepted. Sweeps over
 * argument tables go through ulps(), which allows kUlps steps between result and reference. Where
 * ulps() cannot tell enough, as with the sign of a zero or a result that must be exact, separate
 * checks use equality, the sign bit or isnan.
 */
#include "runtime/base/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace dtd {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kUlps = 2;  // the standard library's own float rounding may lie one step the other way

// Distance in representable floats (both zeros are one point); NaN is far from everything.
std::int64_t ulps(float a, float b) {
  // NaN matches only NaN: two of them are at distance 0, while one against a number gives the
  // largest distance and fails any tolerance.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
  // The bits of a float, read as an integer, grow with its magnitude, so negating the magnitude of
  // negative values puts all floats on one number line. Both zeros map to 0, and the smallest
  // positive and negative floats to 1 and -1, two steps apart. The result is 64 bits wide because
  // the distance between the two infinities does not fit in 32.
  auto ordered = [](float f) {
    std::int32_t i;
    std::memcpy(&i, &f, sizeof i);
    return i < 0 ? -static_cast<std::int64_t>(i & 0x7fffffff) : static_cast<std::int64_t>(i);
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

bool negativeZero(float f) { return f == 0 && std::signbit(f); }

// Arguments from tiny to huge, both signs, both sides of the quarter-turn seams and values that are no float's
// neighbour of anything special.
std::vector<float> halfTurnArguments() {
  std::vector<float> xs = {1e-30f, 1e-7f,  0.1f,   0.2499999f, 0.25f,    0.2500001f, 0.3f,      0.4999999f,
                           0.5f,   0.75f,  0.9999999f, 1.0000001f, 1.25f, 1.5f,     1.9999999f, 2.5f,
                           3.3f,   7.77f,  100.3f, 1234.567f, 65536.1f, 4194303.5f, 8388607.5f, 16777215.0f,
                           1e10f,  3e38f};
  for (int i = 1; i < 400; ++i) xs.push_back(static_cast<float>(i) * 0.01234f);
  // The size is fixed before the loop, which appends to the same vector; a bound read anew each
  // time would keep moving ahead of i.
  const std::size_t n = xs.size();
  for (std::size_t i = 0; i < n; ++i) xs.push_back(-xs[i]);
  return xs;
}

TEST(PortableMath, SinPiAndCosPiMatchTheStandardLibraryOverTheTable) {
  for (const float x : halfTurnArguments()) {
    if (std::fmod(x, 0.5f) == 0) continue;  // exact zeros there, where the reference leaves a residue (below)
    // fmod is exact, so the reference loses nothing to reduction, even for huge x
    const double r = std::fmod(static_cast<double>(x), 2.0) * kPi;
    // Sine and cosine are taken in double and rounded to float only at the end, so the reference's
    // own error stays well inside the tolerance.
    EXPECT_LE(ulps(portable::sinPi(x), static_cast<float>(std::sin(r))), kUlps) << "sinPi " << x;
    EXPECT_LE(ulps(portable::cosPi(x), static_cast<float>(std::cos(r))), kUlps) << "cosPi " << x;
  }
}

TEST(PortableMath, SinPiAndCosPiAreExactAtWholeAndHalfTurnsAndKeepTheirSpecialValues) {
  struct Case {
    float x, sin, cos;
  };
  // Arguments are in half turns: 2.5 is a full turn and a half of one half turn, giving 1 and 0. A
  // float as large as 1e30 is an even whole number, hence 0 and 1, while 16777215 is odd, hence 0
  // and -1.
  const Case exact[] = {{0, 0, 1},   {0.5f, 1, 0},   {1, 0, -1},   {1.5f, -1, 0},          {2, 0, 1},
                        {-0.5f, -1, 0}, {-1, 0, -1}, {2.5f, 1, 0}, {1e30f, 0, 1}, {16777215.0f, 0, -1}};
  for (const Case& c : exact) {
    EXPECT_EQ(portable::sinPi(c.x), c.sin) << c.x;
    EXPECT_EQ(portable::cosPi(c.x), c.cos) << c.x;
  }
  // Equality takes -0 for 0, so the sign of the zero needs its own check.
  EXPECT_TRUE(negativeZero(portable::sinPi(-0.0f)));
  EXPECT_EQ(portable::cosPi(-0.0f), 1);
  EXPECT_EQ(portable::sinPi(1e-30f), static_cast<float>(1e-30 * kPi));  // tiny arguments keep their precision
  for (const float bad : {kInf, -kInf, kNaN}) {
    EXPECT_TRUE(std::isnan(portable::sinPi(bad))) << bad;
    EXPECT_TRUE(std::isnan(portable::cosPi(bad))) << bad;
  }
}

TEST(PortableMath, SinCosDegreesMatchesTheStandardLibraryAndIsExactAtQuarterTurns) {
  std::vector<float> degrees = {1e-30f, 1e-3f, 0.5f,   29.99f,  30,      44.999f, 45,    45.001f, 89.99999f,
                                90.00001f, 135, 179.9999f, 180.0001f, 200, 269.5f, 359.99997f, 360.5f,
                                721,   3600.25f, 1e7f + 1, 3.4e38f};
  for (int i = 1; i < 500; ++i) degrees.push_back(static_cast<float>(i) * 1.7371f);
  const std::size_t n = degrees.size();
  for (std::size_t i = 0; i < n; ++i) degrees.push_back(-degrees[i]);
  for (const float d : degrees) {
    if (std::fmod(d, 90.0f) == 0) continue;  // exact zeros there, where the reference leaves a residue (below)
    // The remainder is taken in degrees, where it is exact, and only then turned into radians; a
    // huge angle times pi would already be rounded before the reduction.
    const double r = std::fmod(static_cast<double>(d), 360.0) * kPi / 180;
    const portable::SinCos got = portable::sinCosDegrees(d);
    EXPECT_LE(ulps(got.sin, static_cast<float>(std::sin(r))), kUlps) << "sin " << d;
    EXPECT_LE(ulps(got.cos, static_cast<float>(std::cos(r))), kUlps) << "cos " << d;
  }

  // The standard library leaves a residue at quarter turns (cos of 90 degrees is about -4e-8); we do not, so a
  // turned object lands exactly where it should.
  struct Case {
    float degrees, sin, cos;
  };
  // Whole turns drop out: 450 is 360 + 90 and gives the values of 90, and 3.6e9, which a float
  // holds exactly, is ten million turns.
  const Case exact[] = {{0, 0, 1},     {90, 1, 0},  {180, 0, -1}, {270, -1, 0}, {360, 0, 1},
                        {-90, -1, 0},  {-180, 0, -1}, {450, 1, 0}, {-720, 0, 1}, {3.6e9f, 0, 1}};
  for (const Case& c : exact) {
    const portable::SinCos got = portable::sinCosDegrees(c.degrees);
    EXPECT_EQ(got.sin, c.sin) << c.degrees;
    EXPECT_EQ(got.cos, c.cos) << c.degrees;
  }
  EXPECT_TRUE(negativeZero(portable::sinCosDegrees(-0.0f).sin));
  for (const float bad : {kInf, -kInf, kNaN}) {
    const portable::SinCos got = portable::sinCosDegrees(bad);
    EXPECT_TRUE(std::isnan(got.sin) && std::isnan(got.cos)) << bad;
  }
}

TEST(PortableMath, Atan2DegreesMatchesTheStandardLibraryWithItsSignedZerosAndInfinities) {
  std::vector<std::pair<float, float>> points;
  // Half-degree steps go once round the circle, and the 0.001 radians added keep the points off
  // the axes and diagonals. The radius should not matter to the angle, though at 1e-30 and 1e30
  // the squares of the coordinates would leave the range of a float.
  for (int i = 0; i < 720; ++i) {
    const double a = i * 0.5 * kPi / 180 + 0.001;
    for (const double radius : {1e-30, 0.5, 50.0, 3e5, 1e30}) {
      points.emplace_back(static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * std::cos(a)));
    }
  }
  const float specials[] = {0.0f, -0.0f, 1, -1, 1e-45f, -1e-45f, 3e38f, -3e38f, kInf, -kInf, 0.41421357f, 2.4142137f};
  // Pairs each special value with each, itself included, so 12 values give 144 points, among them
  // both zeros against both zeros and infinity against infinity.
  for (const float y : specials)
    for (const float x : specials) points.emplace_back(y, x);

  for (const auto& [y, x] : points) {
    const float want = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180 / kPi);
    const float got = portable::atan2Degrees(y, x);
    EXPECT_LE(ulps(got, want), kUlps) << "atan2(" << y << ", " << x << ") = " << got << ", want " << want;
    // The distance treats both zeros as one point, so a result of 0 where -0 is wanted would pass
    // the line above.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << y << ", " << x << ")";
  }
  EXPECT_EQ(portable::atan2Degrees(1, 1), 45);
  EXPECT_EQ(portable::atan2Degrees(1, 0), 90);
  EXPECT_EQ(portable::atan2Degrees(0, -1), 180);
  EXPECT_EQ(portable::atan2Degrees(-0.0f, -1), -180);
  EXPECT_TRUE(std::isnan(portable::atan2Degrees(kNaN, 1)));
  EXPECT_TRUE(std::isnan(portable::atan2Degrees(1, kNaN)));
}

TEST(PortableMath, Exp2MatchesTheStandardLibraryFromUnderflowToOverflow) {
  // The ends of the float range lie in this list: 2 to the -149 is the smallest positive float,
  // -150 is halfway from there to zero and rounds to 0, and 128 is the first whole exponent to
  // overflow.
  std::vector<float> xs = {0,     -0.0f, 1e-30f, 0.5f, -0.5f, 0.4999999f, 1,    10,     -10,     23.5f,  -126,
                           -126.5f, -149, -149.5f, -150, -151, 127,     127.99999f, 128, 1000, -1000, kInf, -kInf};
  for (int i = -2000; i <= 2000; ++i) xs.push_back(static_cast<float>(i) * 0.0137f);
  for (const float x : xs) {
    const float want = static_cast<float>(std::exp2(static_cast<double>(x)));
    EXPECT_LE(ulps(portable::exp2(x), want), kUlps) << "exp2 " << x;
  }
  // Whole exponents get no tolerance: each power of two from the smallest subnormal to the largest
  // finite one is itself a float.
  for (int n = -149; n <= 127; ++n) EXPECT_EQ(portable::exp2(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
  EXPECT_TRUE(std::isnan(portable::exp2(kNaN)));
}

TEST(PortableMath, PowMatchesTheStandardLibraryForNonNegativeBases) {
  const float bases[] = {1e-40f, 1e-30f, 0.001f, 0.1f, 0.37f, 0.5f, 0.70710677f, 0.70710683f, 0.9f, 0.9999999f,
                         1.0000001f, 1.41421354f, 1.5f, 2, 10, 12345.6f, 1e10f, 3e38f};
  const float exponents[] = {2.2f, 0.5f, -1, 3, 10, -0.3f, 1, 0.001f, 100, -100};
  for (const float b : bases) {
    for (const float e : exponents) {
      const float want = static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e)));
      EXPECT_LE(ulps(portable::pow(b, e), want), kUlps) << "pow(" << b << ", " << e << ")";
    }
  }
  // The spring curve's use: a fraction to the power 2.2, all the way down to zero.
  for (int i = 0; i <= 1000; ++i) {
    const float b = static_cast<float>(i) / 1000;
    // The reference widens 2.2f instead of using the double 2.2. The two differ by about 5e-8,
    // which at b = 0.001 shifts the result by some 3e-7 of its size, more than the tolerance
    // allows.
    EXPECT_LE(ulps(portable::pow(b, 2.2f), static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(2.2f)))), kUlps) << b;
  }

  struct Case {
    float base, exponent, want;
  };
  // Exponent 0 and base 1 give 1 even against NaN, as in the standard library. 2 to the 200
  // overflows to infinity, and 2 to the -200 lies below the smallest float and becomes 0.
  const Case special[] = {{0, 0, 1},       {0, 2.2f, 0},     {0, -1, kInf},   {kNaN, 0, 1}, {1, kNaN, 1},
                          {1, kInf, 1},    {kInf, 2, kInf},  {kInf, -2, 0},   {0.5f, kInf, 0},
                          {0.5f, -kInf, kInf}, {2, kInf, kInf}, {2, 200, kInf}, {2, -200, 0}, {4, 0.5f, 2}};
  for (const Case& c : special) {
    EXPECT_EQ(portable::pow(c.base, c.exponent), c.want) << "pow(" << c.base << ", " << c.exponent << ")";
  }
  // Negative bases give NaN even for a whole exponent, where std::pow(-2, 2) would give 4; so the
  // sweeps above keep to bases from zero up.
  for (const auto& [b, e] : {std::pair{2.0f, kNaN}, std::pair{kNaN, 2.0f}, std::pair{-2.0f, 0.5f},
                             std::pair{-2.0f, 2.0f}}) {
    EXPECT_TRUE(std::isnan(portable::pow(b, e))) << "pow(" << b << ", " << e << ")";
  }
}

}  // namespace
}  // namespace dtd
