/*
 * Words a range and its numbers for error messages; an infinite bound counts as no bound and is
 * left unsaid.
 */
#include "runtime/scene/FieldRange.h"

#include <cmath>
#include <cstdio>

namespace dtd {

std::string FieldRange::describe() const {
  const bool low = std::isfinite(min), high = std::isfinite(max);
  if (low && high) return "from " + shown(min) + " to " + shown(max);
  if (low) return (minExcluded ? "above " : "at least ") + shown(min);
  if (high) return "at most " + shown(max);
  return "any number";
}

std::string FieldRange::shown(double v) {
  // The longest results, such as -1.23456789e-308, take 16 characters and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace dtd
