#pragma once

#include <string_view>

namespace dtd {

/// Easing curves, numbered as scene data and requests number them.
enum class EaseKind : int {
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  linear, spring,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  punch,
};

/// Number of ease kinds.
inline constexpr int kEaseCount = 33;

/// A curve: fraction of the change reached at progress t (0 to 1).
using EaseCurve = float (*)(float t);

/// The curve of a kind (linear for a value outside the numbering).
EaseCurve easeCurve(EaseKind kind);

/// Fraction of the change reached at progress t (0 to 1): value = start + (end - start) * ease(kind, t).
inline float ease(EaseKind kind, float t) { return easeCurve(kind)(t); }

/// The kind of a name ("easeOutBounce"), matched without regard to case; false when unknown.
bool easeFromName(std::string_view name, EaseKind& out);

}  // namespace dtd
