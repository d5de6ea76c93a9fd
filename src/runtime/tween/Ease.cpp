/*
 * Turns progress between 0 and 1 into the fraction of a change reached, through small stateless
 * functions, one for each EaseKind. Many of the out and in-out curves are made from their in curve
 * by the two templates; sine, bounce, back and elastic have formulas of their own where mirroring
 * is not used. A table ties name, kind and function together by position, and both easeCurve and
 * easeFromName rely on that order.
 */
#include "runtime/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/base/PortableMath.h"

namespace dtd {
namespace {

constexpr float kBack = 1.70158f;
// Elastic curves: period 0.3 with an amplitude equal to the change, so the phase shift is period / 4.
constexpr float kPeriod = 0.3f;
constexpr float kShift = kPeriod / 4;

float p2(float t) { return t * t; }
float p3(float t) { return t * t * t; }
float p4(float t) { return p2(p2(t)); }
float p5(float t) { return p4(t) * t; }

// The in-out curves are the in curve on the first half and its mirror on the second.
template <float (*In)(float)>
float inOut(float t) {
  // At 0.75 with p2 this gives 1 - 0.25 / 2 = 0.875. Both halves meet at 0.5 when In(1) is 1.
  return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}
template <float (*In)(float)>
float out(float t) {
  // Runs the in curve backwards and upside down: p2 at 0.25 becomes 1 - 0.5625 = 0.4375.
  return 1 - In(1 - t);
}

float inSine(float t) { return 1 - portable::cosPi(t / 2); }
float outSine(float t) { return portable::sinPi(t / 2); }
float inOutSine(float t) { return -(portable::cosPi(t) - 1) / 2; }
// The power alone would give about 0.001 at 0, so the start is set to exactly 0; out<inExpo>
// thereby ends at exactly 1.
float inExpo(float t) { return t == 0 ? 0 : portable::exp2(10 * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float linear(float t) { return t; }

float spring(float t) {
  return (portable::sinPi(t * (0.2f + 2.5f * t * t * t)) * portable::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

float outBounce(float t) {
  // 2.75 squared, so each parabola reaches 1 where the next one takes over. At t = 2 / 2.75 the
  // second gives 0.25 + 0.75 = 1.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) return k * p2(t - 1.5f / 2.75f) + 0.75f;
  if (t < 2.5f / 2.75f) return k * p2(t - 2.25f / 2.75f) + 0.9375f;
  return k * p2(t - 2.625f / 2.75f) + 0.984375f;
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
float inOutBounce(float t) { return t < 0.5f ? inBounce(2 * t) / 2 : outBounce(2 * t - 1) / 2 + 0.5f; }

// Dips below 0 before it rises: at 0.5 it is about -0.088, so callers must accept fractions
// outside 0 to 1.
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float inOutBack(float t) {
  constexpr float s = kBack * 1.525f;
  const float u = 2 * t;
  if (u < 1) return u * u * ((s + 1) * u - s) / 2;
  const float v = u - 2;
  return (v * v * ((s + 1) * v + s) + 2) / 2;
}

float wave(float u) { return portable::sinPi((u - kShift) * 2 / kPeriod); }
float inElastic(float t) {
  // Without this case the curve would start near -0.0005, since 2 to the power -10 is not zero.
  if (t == 0) return 0;
  if (t == 1) return 1;
  return -portable::exp2(10 * (t - 1)) * wave(t - 1);
}
float outElastic(float t) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return portable::exp2(-10 * t) * wave(t) + 1;
}
float inOutElastic(float t) {
  const float u = 2 * t;
  if (t == 0) return 0;
  if (u == 2) return 1;
  if (u < 1) return -0.5f * portable::exp2(10 * (u - 1)) * wave(u - 1);
  return 0.5f * portable::exp2(-10 * (u - 1)) * wave(u - 1) + 1;
}

// A shake that dies away and comes back to the start.
float punch(float t) {
  if (t == 0 || t == 1) return 0;
  return portable::exp2(-10 * t) * portable::sinPi(t * 2 / kPeriod);
}

struct Entry {
  const char* name;
  EaseCurve curve;
};

// Rows must stand in EaseKind order, because the row index is the kind. Too few rows would still
// compile and leave null names and curves at the end.
constexpr Entry kTable[kEaseCount] = {
    {"easeInQuad", p2},           {"easeOutQuad", out<p2>},           {"easeInOutQuad", inOut<p2>},
    {"easeInCubic", p3},          {"easeOutCubic", out<p3>},          {"easeInOutCubic", inOut<p3>},
    {"easeInQuart", p4},          {"easeOutQuart", out<p4>},          {"easeInOutQuart", inOut<p4>},
    {"easeInQuint", p5},          {"easeOutQuint", out<p5>},          {"easeInOutQuint", inOut<p5>},
    {"easeInSine", inSine},       {"easeOutSine", outSine},           {"easeInOutSine", inOutSine},
    {"easeInExpo", inExpo},       {"easeOutExpo", out<inExpo>},       {"easeInOutExpo", inOut<inExpo>},
    {"easeInCirc", inCirc},       {"easeOutCirc", out<inCirc>},       {"easeInOutCirc", inOut<inCirc>},
    {"linear", linear},           {"spring", spring},
    {"easeInBounce", inBounce},   {"easeOutBounce", outBounce},       {"easeInOutBounce", inOutBounce},
    {"easeInBack", inBack},       {"easeOutBack", out<inBack>},       {"easeInOutBack", inOutBack},
    {"easeInElastic", inElastic}, {"easeOutElastic", outElastic},     {"easeInOutElastic", inOutElastic},
    {"punch", punch},
};

}  // namespace

EaseCurve easeCurve(EaseKind kind) {
  const int i = static_cast<int>(kind);
  return kTable[i >= 0 && i < kEaseCount ? i : static_cast<int>(EaseKind::linear)].curve;
}

bool easeFromName(std::string_view name, EaseKind& out) {
  // careful: the whole name is compared, so "linear" followed by a NUL and more is no ease
  const auto sameLetters = [](std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             // The cast is needed because std::tolower is undefined for negative char values.
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (int i = 0; i < kEaseCount; ++i) {
    if (sameLetters(kTable[i].name, name)) {
      out = static_cast<EaseKind>(i);
      return true;
    }
  }
  // An unknown name leaves out untouched, so the caller's earlier value survives.
  return false;
}

}  // namespace dtd
