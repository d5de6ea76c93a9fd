/*
 * Checks `shortestFloat` three ways: against a table of known texts, against a buffer too small
 * for the result, and, where the library has float `to_chars`, against that function over up to
 * 200,000 values. The table and the comparison both go through `text`, which turns the returned
 * end pointer into a string.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "runtime/base/ShortestFloat.h"

namespace dtd::test {
namespace {

// A null end becomes "<no room>", so a refused conversion shows up as a plain text mismatch.
std::string text(float v) {
  char buf[48];
  const char* end = shortestFloat(buf, buf + sizeof buf, v);
  return end ? std::string(buf, static_cast<std::size_t>(end - buf)) : std::string("<no room>");
}

TEST(ShortestFloat, WritesTheFewestDigitsInTheShorterNotation) {
  struct Case {
    float v;
    const char* want;
  };
  // Length picks the notation: 1e10f gives "1e+10", five characters against eleven digits. A tie
  // stays fixed: "0.000123" and "1.23e-04" both take eight.
  const Case cases[] = {
      {0.0f, "0"},          {-0.0f, "-0"},         {0.5f, "0.5"},       {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"}, {0.999999f, "0.999999"}, {1.0f, "1"},   {100.0f, "100"},
      {123456.0f, "123456"}, {1e10f, "1e+10"},      {0.0001f, "1e-04"}, {0.00001f, "1e-05"},
      {1.5e-5f, "1.5e-05"}, {0.000123f, "0.000123"}, {-2.5f, "-2.5"},    {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},    {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.v), c.want) << "of " << c.want;
  EXPECT_EQ(text(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(ShortestFloat, RefusesTextThatDoesNotFit) {
  char buf[4];
  EXPECT_EQ(shortestFloat(buf, buf + sizeof buf, 0.125f), nullptr) << "0.125 needs five characters";
  EXPECT_EQ(shortestFloat(buf, buf + sizeof buf, 0.5f), buf + 3);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The log lines written with it must stay the bytes the standard library writes where it has float to_chars.
TEST(ShortestFloat, AgreesWithTheStandardLibraryOverManyFloats) {
  std::mt19937 random(20);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> offsets(0, 1);
  int differ = 0;
  // Stops after five mismatches, so a broken conversion does not flood the output.
  for (int i = 0; i < 200'000 && differ < 5; ++i) {
    float v;
    // Even rounds take raw bit patterns, which reach subnormals, infinities and both signs.
    if (i % 2 == 0) {
      const std::uint32_t b = bits(random);
      std::memcpy(&v, &b, sizeof v);
      // Only NaN differs from itself; its spelling may vary between libraries.
      if (v != v) continue;
    } else {
      v = offsets(random);  // the texture offsets the log writes
    }
    char want[48];
    const std::string got = text(v);
    const char* wantEnd = std::to_chars(want, want + sizeof want, v).ptr;
    const std::string expected(want, static_cast<std::size_t>(wantEnd - want));
    if (got != expected) {
      ++differ;
      ADD_FAILURE() << "wrote " << got << ", the standard library " << expected;
    }
  }
}
#endif

}  // namespace
}  // namespace dtd::test
