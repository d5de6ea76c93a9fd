/*
 * Checks how a 1280x720 logical screen is fitted into outputs of other sizes and how points are
 * carried between the two. A table of output sizes gives the rectangle expected from letterboxFor;
 * two plain tests then use such rectangles for points and for the scale. All of it is arithmetic
 * on the returned value, so no runtime is started.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "runtime/CaseName.h"
#include "runtime/draw/Letterbox.h"

namespace dtd::test {
namespace {

struct BoxCase {
  const char* what;
  int outW, outH;
  Letterbox expected;
};

// GoogleTest finds this overload through the argument's namespace and shows the label for a
// failing parameter; without it the struct would be printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

class LetterboxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxTest, FitsTheLogicalScreenCentred) {
  const BoxCase& c = GetParam();
  const Letterbox b = letterboxFor(c.outW, c.outH);
  EXPECT_EQ(b.x, c.expected.x) << c.what;
  EXPECT_EQ(b.y, c.expected.y) << c.what;
  EXPECT_EQ(b.w, c.expected.w) << c.what;
  EXPECT_EQ(b.h, c.expected.h) << c.what;
}

// The smaller of the two ratios sets the scale. For 1000x1000 that is 1000 / 1280 = 0.78125, so
// the height is 562.5, rounded to 563, and the 437 pixels left over put y at 218.
INSTANTIATE_TEST_SUITE_P(
    Table, LetterboxTest,
    ::testing::Values(BoxCase{"the logical size itself", 1280, 720, {0, 0, 1280, 720}},
                      BoxCase{"full HD, same aspect", 1920, 1080, {0, 0, 1920, 1080}},
                      BoxCase{"a high-DPI drawable twice the window", 2560, 1440, {0, 0, 2560, 1440}},
                      BoxCase{"ultrawide: bars left and right", 2560, 1080, {320, 0, 1920, 1080}},
                      BoxCase{"square: bars above and below", 1000, 1000, {0, 218, 1000, 563}},
                      BoxCase{"portrait phone held wrong", 720, 1280, {0, 437, 720, 405}},
                      BoxCase{"one pixel over each way: no one-pixel bar", 1281, 721, {0, 0, 1281, 721}},
                      BoxCase{"an odd width splits the bar", 1283, 720, {1, 0, 1280, 720}},
                      BoxCase{"a minimised window", 0, 0, {0, 0, 0, 0}}),
    NameFromWhat());

struct PointCase {
  int outW, outH;
  Vec2 output;
  Vec2 logical;
};

TEST(Letterbox, MapsOutputPointsToLogicalPoints) {
  const PointCase cases[] = {
      {1280, 720, {0, 0}, {0, 0}},
      {2560, 1440, {1280, 720}, {640, 360}},
      {2560, 1080, {320, 0}, {0, 0}},
      {2560, 1080, {2240, 1080}, {1280, 720}},
      {2560, 1080, {100, 540}, {-146.6667f, 360}},  // in the left bar: outside the logical screen
      {1000, 1000, {500, 218}, {640, 0}},
  };
  // In 2560x1080 the scale is 1.5 and the picture starts at x 320, so output x 100 gives (100 -
  // 320) / 1.5 = -146.6667. Points in a bar are not clamped, and toOutput has to bring them back.
  for (const PointCase& c : cases) {
    const Letterbox b = letterboxFor(c.outW, c.outH);
    const Vec2 l = b.toLogical(c.output);
    EXPECT_NEAR(l.x, c.logical.x, 1e-3) << c.outW << "x" << c.outH;
    EXPECT_NEAR(l.y, c.logical.y, 1e-3) << c.outW << "x" << c.outH;
    const Vec2 back = b.toOutput(c.logical);
    EXPECT_NEAR(back.x, c.output.x, 1e-3) << c.outW << "x" << c.outH;
    EXPECT_NEAR(back.y, c.output.y, 1e-3) << c.outW << "x" << c.outH;
  }
}

TEST(Letterbox, ScaleIsOutputPixelsPerLogicalPixel) {
  EXPECT_FLOAT_EQ(letterboxFor(2560, 1440).scale(), 2.0f);
  EXPECT_FLOAT_EQ(letterboxFor(640, 1000).scale(), 0.5f);
  EXPECT_FLOAT_EQ(letterboxFor(0, 0).scale(), 0.0f);
  EXPECT_EQ(letterboxFor(0, 0).toLogical({10, 10}), (Vec2{0, 0})) << "an empty output maps nowhere, without dividing by 0";
}

}  // namespace
}  // namespace dtd::test
