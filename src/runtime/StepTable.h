#pragma once

#include <span>
#include <string_view>

#include "runtime/Runtime.h"

namespace dtd {

/// One named step of a component: its name and the member function that performs it.
template <class C>
struct StepEntry {
  std::string_view name;
  void (C::*fn)();
};

/// Runs the step of that name from the table, with its trace line; false when the table has none.
template <class C>
bool runStepFrom(C& self, std::span<const StepEntry<C>> table, std::string_view name) {
  for (const StepEntry<C>& e : table) {
    if (e.name != name) continue;
    self.runtime().traceStep(self.typeName(), name);
    (self.*e.fn)();
    return true;
  }
  return false;
}

}  // namespace dtd
