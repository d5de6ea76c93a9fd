#pragma once

#include <span>
#include <string_view>

#include "runtime/Component.h"

namespace dtd {

/// One named step of a component: its name and the member function that performs it.
template <class C>
struct StepEntry {
  std::string_view name;
  void (C::*fn)();
};

/// Whether the table has a step of that name.
template <class C>
bool hasStepIn(std::span<const StepEntry<C>> table, std::string_view name) {
  for (const StepEntry<C>& e : table)
    if (e.name == name) return true;
  return false;
}

/// Runs the step of that name from the table, with its trace line; false when the table has none.
template <class C>
bool runStepFrom(C& self, std::span<const StepEntry<C>> table, std::string_view name) {
  for (const StepEntry<C>& e : table) {
    if (e.name != name) continue;
    self.traceStep(name);
    (self.*e.fn)();
    return true;
  }
  return false;
}

/// The base of a component that is its step table and its step bodies: a step is looked up in `Self::kSteps`,
/// and a name that is not there is asked of `Base` (a cooking scene's closing routine, say).
template <class Self, class Base = Component>
class Steps : public Base {
 public:
  using Base::runStep;
  bool runStep(std::string_view name) override {
    return runStepFrom<Self>(static_cast<Self&>(*this), Self::kSteps, name) || Base::runStep(name);
  }
  bool hasStep(std::string_view name, bool withArg) const override {
    return (!withArg && hasStepIn<Self>(Self::kSteps, name)) || Base::hasStep(name, withArg);
  }
};

}  // namespace dtd
