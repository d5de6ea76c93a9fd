#pragma once

namespace dtd::portable {

// The maths libraries of the platforms we build for round sin, cos, pow and atan2 differently, and those bits
// reach the state a run hashes. These are written with + - * / and sqrt alone (computed in double, rounded to
// float once), so every platform that keeps to IEEE arithmetic gets the same bits; the build turns off the
// fusing of multiply and add that would break that.

/// The sine and cosine of one angle.
struct SinCos {
  float sin = 0, cos = 1;
};

/// sin(pi x): exact at whole and half numbers (sinPi(1) is a zero, sinPi(0.5) is 1); NaN for infinite x.
float sinPi(float x);
/// cos(pi x): exact at whole and half numbers; NaN for infinite x.
float cosPi(float x);
/// The sine and cosine of an angle in degrees, exact at multiples of 90 (a quarter turn has cosine zero).
SinCos sinCosDegrees(float degrees);
/// The angle of the point (x, y) from the positive x axis, in degrees in [-180, 180], as atan2 gives it
/// (signed zeros and infinities included).
float atan2Degrees(float y, float x);
/// Two to the power x.
float exp2(float x);
/// base to the power exponent for a base of at least zero (pow(0, 0) and pow(1, NaN) are 1); a negative base,
/// which no curve needs, gives NaN.
float pow(float base, float exponent);

}  // namespace dtd::portable
