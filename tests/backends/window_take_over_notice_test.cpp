/*
 * Drives the notice with made-up times, so its showing, fading and end are checked without
 * waiting; begin() starts it once, and build() adds its commands for the time given.
 */
#include <gtest/gtest.h>

#include "backends/drawing/TakeOverNotice.h"

namespace dtd::test {
namespace {

std::vector<DrawCommand> at(const TakeOverNotice& n, double now) {
  std::vector<DrawCommand> out;
  n.build(now, out);
  return out;
}

TEST(TakeOverNotice, ShowsTheLineForAMomentAfterTheFirstPressAndFadesOut) {
  TakeOverNotice n;
  EXPECT_TRUE(at(n, 10).empty()) << "nothing before the player takes over";
  n.begin(10);
  const auto shown = at(n, 10.5);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].kind, DrawKind::Text);
  EXPECT_EQ(shown[1].text, TakeOverNotice::kText);
  EXPECT_TRUE(shown[1].display);
  EXPECT_GT(shown[0].center.y - shown[0].size.y / 2, 60) << "below the banner band";
  for (const DrawCommand& c : shown) EXPECT_EQ(c.tint.a, 1);
  // Half of the fade is left at this moment, so the opacity is about 0.5; at kShown itself nothing
  // is drawn.
  const auto fading = at(n, 10 + TakeOverNotice::kShown - TakeOverNotice::kFade / 2);
  ASSERT_EQ(fading.size(), 2u);
  EXPECT_NEAR(fading[0].tint.a, 0.5, 1e-4);
  EXPECT_TRUE(at(n, 10 + TakeOverNotice::kShown).empty());
  n.begin(20);
  EXPECT_TRUE(at(n, 20.5).empty()) << "a later press shows nothing again";
}

}  // namespace
}  // namespace dtd::test
