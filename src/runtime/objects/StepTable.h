#pragma once

#include <string>
#include <string_view>

#include "runtime/objects/Component.h"
#include "runtime/objects/RuntimeCore.h"

namespace dtd {

/// One lookup of a step by name, handed along a component's list of steps: it runs the step of that name, or
/// only finds out whether there is one.
class StepCall {
 public:
  enum class Mode {
    Started,  ///< started by name (a tween, a delay, a button, a drop): runs it with its trace line
    Called,   ///< called from the component's own code: runs it as a member call would, untraced
    Probed,   ///< only whether the step is there; nothing runs
  };

  StepCall(const Component& self, std::string_view name, Mode mode) : self_(self), name_(name), mode_(mode) {}

  /// One step of the list: its name and its body.
  template <class Body>
  void step(std::string_view name, Body&& body) {
    if (found_ || name != name_) return;
    found_ = true;
    if (mode_ == Mode::Probed) return;
    if (mode_ == Mode::Started) self_.traceStep(name);
    body();
  }
  bool found() const { return found_; }

 private:
  const Component& self_;
  std::string_view name_;
  Mode mode_;
  bool found_ = false;
};

/// The base of a component with named steps: `Self::steps(StepCall&)` lists them, each name with its body, and
/// a name not there is asked of `Base` (a cooking scene's closing routine, say).
template <class Self, class Base = Component>
class NamedSteps : public Base {
 public:
  using Base::Base;
  using Base::runStep;
  bool runStep(std::string_view name) override {
    StepCall c(*this, name, StepCall::Mode::Started);
    self().steps(c);
    return c.found() || Base::runStep(name);
  }
  bool callStep(std::string_view name) override {
    StepCall c(*this, name, StepCall::Mode::Called);
    self().steps(c);
    return c.found() || Base::callStep(name);
  }
  bool hasStep(std::string_view name, bool withArg) const override {
    if (!withArg) {
      StepCall c(*this, name, StepCall::Mode::Probed);
      // careful: a probe runs no body, so the list is walked on a const component without changing it
      const_cast<NamedSteps&>(*this).self().steps(c);
      if (c.found()) return true;
    }
    return Base::hasStep(name, withArg);
  }

 protected:
  /// Runs a step of the component from its own code, untraced: looked up as by name, from the most derived
  /// class's list down, so a shared piece reaches the steps of the scene it serves. A name that is no step is an
  /// error line.
  void call(std::string_view name) {
    if (!this->callStep(name)) this->core().log().error(std::string(this->typeName()) + ": no step " + std::string(name));
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace dtd
