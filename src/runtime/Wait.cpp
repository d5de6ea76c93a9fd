#include "runtime/Wait.h"

#include "runtime/Runtime.h"

namespace dtd {
namespace {

constexpr double kEpsilon = 1e-6;  // seconds; 1/60 s steps do not add up to 0.2 exactly, and waits come as floats

}  // namespace

void Wait::begin(const Runtime& rt, double seconds) {
  seconds_ = seconds;
  waited_ = 0;
  from_ = rt.frame();
  running_ = true;
}

bool Wait::over(const Runtime& rt) {
  if (!running_ || rt.frame() == from_) return false;
  waited_ += rt.frameDuration();
  if (waited_ + kEpsilon < seconds_) return false;
  running_ = false;
  return true;
}

}  // namespace dtd
