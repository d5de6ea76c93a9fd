#include "runtime/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace dtd {
namespace {

constexpr double kPi = std::numbers::pi;

// Reference curves written out from the formulas, in double, apart from the code under test.
double refLinear(double t) { return t; }
double refOutSine(double t) { return std::sin(t * kPi / 2); }
// Four parabolas of the same steepness, each shifted to its own low point. At t = 0.5 the second
// applies: t - 1.5 / 2.75 is -0.125 / 2.75, its square times 7.5625 (2.75 squared) is 0.015625,
// and adding 0.75 gives 0.765625, the value StandardPoints expects.
double refOutBounce(double t) {
  const double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
  return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
// The out curve turned round in both time and value, so its seams lie at 1 minus the other's:
// about 0.09, 0.27 and 0.64.
double refInBounce(double t) { return 1 - refOutBounce(1 - t); }
// The wave has a period of 0.3, and the shift of 0.075 is a quarter of it, which makes the sine -1
// and the result 1 at t = 1. At t = 0 the formula leaves about -0.0005 rather than 0, so it serves
// as a reference for inner points only.
double refInElastic(double t) { return -std::pow(2.0, 10 * (t - 1)) * std::sin(((t - 1) - 0.075) * 2 * kPi / 0.3); }
double refOutElastic(double t) { return std::pow(2.0, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1; }
// Each half runs the elastic formula at half height over u = 2t. The halves meet at u = 1, where
// the sine is -1 and both give 0.5.
double refInOutElastic(double t) {
  const double u = 2 * t;
  if (u < 1) return -0.5 * std::pow(2.0, 10 * (u - 1)) * std::sin(((u - 1) - 0.075) * 2 * kPi / 0.3);
  return 0.5 * std::pow(2.0, -10 * (u - 1)) * std::sin(((u - 1) - 0.075) * 2 * kPi / 0.3) + 1;
}

struct Named {
  EaseKind kind;
  const char* name;
};

// Scene data numbers the curves in this order, so a reordering breaks every scene.
const Named kAll[kEaseCount] = {
    {EaseKind::easeInQuad, "easeInQuad"},
    {EaseKind::easeOutQuad, "easeOutQuad"},
    {EaseKind::easeInOutQuad, "easeInOutQuad"},
    {EaseKind::easeInCubic, "easeInCubic"},
    {EaseKind::easeOutCubic, "easeOutCubic"},
    {EaseKind::easeInOutCubic, "easeInOutCubic"},
    {EaseKind::easeInQuart, "easeInQuart"},
    {EaseKind::easeOutQuart, "easeOutQuart"},
    {EaseKind::easeInOutQuart, "easeInOutQuart"},
    {EaseKind::easeInQuint, "easeInQuint"},
    {EaseKind::easeOutQuint, "easeOutQuint"},
    {EaseKind::easeInOutQuint, "easeInOutQuint"},
    {EaseKind::easeInSine, "easeInSine"},
    {EaseKind::easeOutSine, "easeOutSine"},
    {EaseKind::easeInOutSine, "easeInOutSine"},
    {EaseKind::easeInExpo, "easeInExpo"},
    {EaseKind::easeOutExpo, "easeOutExpo"},
    {EaseKind::easeInOutExpo, "easeInOutExpo"},
    {EaseKind::easeInCirc, "easeInCirc"},
    {EaseKind::easeOutCirc, "easeOutCirc"},
    {EaseKind::easeInOutCirc, "easeInOutCirc"},
    {EaseKind::linear, "linear"},
    {EaseKind::spring, "spring"},
    {EaseKind::easeInBounce, "easeInBounce"},
    {EaseKind::easeOutBounce, "easeOutBounce"},
    {EaseKind::easeInOutBounce, "easeInOutBounce"},
    {EaseKind::easeInBack, "easeInBack"},
    {EaseKind::easeOutBack, "easeOutBack"},
    {EaseKind::easeInOutBack, "easeInOutBack"},
    {EaseKind::easeInElastic, "easeInElastic"},
    {EaseKind::easeOutElastic, "easeOutElastic"},
    {EaseKind::easeInOutElastic, "easeInOutElastic"},
    {EaseKind::punch, "punch"},
};

TEST(EaseNames, NumbersFollowTheDataOrderAndNamesMatchWithoutCase) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(kAll[i].name);
    EXPECT_EQ(static_cast<int>(kAll[i].kind), i);
    EaseKind got = EaseKind::linear;
    ASSERT_TRUE(easeFromName(kAll[i].name, got));
    EXPECT_EQ(static_cast<int>(got), i);
  }

  const Named otherCase[] = {{EaseKind::easeOutBounce, "EASEOUTBOUNCE"},
                             {EaseKind::easeOutExpo, "easeoutexpo"},
                             {EaseKind::linear, "Linear"},
                             {EaseKind::punch, "PUNCH"},
                             {EaseKind::easeInOutElastic, "EaseInOutElastic"},
                             {EaseKind::easeInQuad, "easeinquad"}};
  for (const Named& n : otherCase) {
    SCOPED_TRACE(n.name);
    EaseKind got = EaseKind::spring;
    ASSERT_TRUE(easeFromName(n.name, got));
    EXPECT_EQ(got, n.kind);
  }

  // the last: a NUL does not end the name, as it would for a C string
  for (const std::string_view unknown : {std::string_view("easeOutWobble"), std::string_view(""),
                                         std::string_view("easeOut"), std::string_view("linear "),
                                         std::string_view("easeInQuadX"), std::string_view("linear\0tail", 11)}) {
    EaseKind got = EaseKind::spring;
    EXPECT_FALSE(easeFromName(unknown, got)) << '"' << unknown << '"';
  }
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOneExactlyButPunchReturnsToZero) {
  // Exactly: a tween's last frame writes start + (end - start) * ease(1), and anything but 1 leaves the object a
  // hair off its end.
  for (const Named& n : kAll) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(ease(n.kind, 0.0f), 0.0f);
    // Compared without a tolerance. The easeOutElastic formula by itself gives about 1.0005 at t =
    // 1, so a curve that merely evaluates it would fail here.
    EXPECT_EQ(ease(n.kind, 1.0f), n.kind == EaseKind::punch ? 0.0f : 1.0f);
  }
}

TEST(EaseCurves, TheGamesCurvesMatchTheirFormulas) {
  struct Case {
    EaseKind kind;
    const char* name;
    double (*ref)(double);
  };
  const Case cases[] = {
      {EaseKind::linear, "linear", refLinear},
      {EaseKind::easeOutSine, "easeOutSine", refOutSine},
      {EaseKind::easeOutBounce, "easeOutBounce", refOutBounce},
      {EaseKind::easeInBounce, "easeInBounce", refInBounce},
      {EaseKind::easeInElastic, "easeInElastic", refInElastic},
      {EaseKind::easeOutElastic, "easeOutElastic", refOutElastic},
      {EaseKind::easeInOutElastic, "easeInOutElastic", refInOutElastic},
  };
  // The inner points every 0.025 plus both sides of each bounce's seam.
  std::vector<float> ts;
  // Gives 39 points from 0.025 to 0.975. The ends are left out because the elastic formulas do not
  // land exactly on 0 and 1 there.
  for (int i = 1; i < 40; ++i) ts.push_back(static_cast<float>(i) / 40);
  // The out bounce changes parabola at about 0.3636, 0.7273 and 0.9091, and the first six values
  // sit in pairs around those. The mirrored seams of easeInBounce fall between neighbouring points
  // of the even grid.
  for (float t : {0.36f, 0.37f, 0.72f, 0.73f, 0.90f, 0.91f, 0.99f}) ts.push_back(t);

  for (const Case& c : cases) {
    for (float t : ts) {
      // The same float t goes to both sides, widened to double for the reference, so the tolerance
      // covers only the error of the curve and not a difference in t.
      EXPECT_NEAR(ease(c.kind, t), c.ref(t), 2e-5) << c.name << " at t=" << t;
    }
  }
}

TEST(EaseCurves, StandardPoints) {
  struct Point {
    EaseKind kind;
    float t;
    double want;
  };
  // Values that can be worked out by hand. easeOutExpo at 0.5 is 1 - 2^-5 = 0.96875, and
  // easeInOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
  const Point points[] = {
      {EaseKind::easeInQuad, 0.5f, 0.25},        {EaseKind::easeOutQuad, 0.5f, 0.75},
      {EaseKind::easeInOutQuad, 0.25f, 0.125},   {EaseKind::easeInOutQuad, 0.75f, 0.875},
      {EaseKind::easeInCubic, 0.5f, 0.125},      {EaseKind::easeOutCubic, 0.5f, 0.875},
      {EaseKind::easeInOutCubic, 0.25f, 0.0625}, {EaseKind::easeInOutCubic, 0.75f, 0.9375},
      {EaseKind::easeOutExpo, 0.5f, 0.96875},    {EaseKind::easeOutBounce, 0.5f, 0.765625},
      {EaseKind::easeInOutQuad, 0.5f, 0.5},      {EaseKind::easeInOutCubic, 0.5f, 0.5},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(ease(p.kind, p.t), p.want, 1e-6) << kAll[static_cast<int>(p.kind)].name << " at t=" << p.t;
  }
}

TEST(EaseCurves, ElasticCurvesOvershootByTheWholeChange) {
  // With the amplitude equal to the change, a crest of the wave lies the decay factor itself past the end
  // (or before the start); a smaller amplitude would give a smaller swing there.
  struct Case {
    EaseKind kind;
    bool above;      // whether the swing goes past the end (above 1) or before the start (below 0)
    float crest;     // where the wave peaks
    double atCrest;  // the value there
    double extreme;  // the furthest the curve swings, found numerically from the formulas
  };
  // For easeOutElastic the sine reaches 1 at t = 0.075 + 0.075 = 0.15, where the decay is 2^-1.5,
  // giving about 1.35355. The true maximum, 1.37310, comes slightly earlier because the decay is
  // still falling there. The in-out curve squeezes the same wave into half the time and height, so
  // its crest is at 0.5 + 0.15 / 2 = 0.575.
  const Case cases[] = {
      {EaseKind::easeOutElastic, true, 0.15f, 1 + std::pow(2.0, -1.5), 1.37310},
      {EaseKind::easeInElastic, false, 0.85f, -std::pow(2.0, -1.5), -0.37310},
      {EaseKind::easeInOutElastic, true, 0.575f, 1 + 0.5 * std::pow(2.0, -1.5), 1.18655},
      {EaseKind::easeInOutElastic, false, 0.425f, -0.5 * std::pow(2.0, -1.5), -0.18655},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kAll[static_cast<int>(c.kind)].name + std::string(c.above ? " above" : " below"));
    EXPECT_NEAR(ease(c.kind, c.crest), c.atCrest, 1e-5);
    // Starts from the value the curve settles at on that side, so a curve that never swings past
    // it keeps 1 or 0 and fails the check below.
    double best = c.above ? 1 : 0;
    // Steps of 0.0001 are fine enough: the curve is nearly flat around its peak, so the closest
    // sample misses the true extreme by far less than the tolerance.
    for (int i = 1; i < 10000; ++i) {
      const double v = ease(c.kind, static_cast<float>(i) / 10000);
      best = c.above ? std::max(best, v) : std::min(best, v);
    }
    EXPECT_NEAR(best, c.extreme, 1e-4);
  }
}

}  // namespace
}  // namespace dtd
