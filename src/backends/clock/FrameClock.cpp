#include "backends/clock/FrameClock.h"

namespace dtd {

FrameClock::FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp)
    : ticksPerSecond_(ticksPerSecond ? ticksPerSecond : 1),
      fps_(framesPerSecond > 0 ? static_cast<std::uint64_t>(framesPerSecond) : 1),
      maxCatchUp_(maxCatchUp > 0 ? maxCatchUp : 1) {}

void FrameClock::restart(std::uint64_t now) {
  last_ = now;
  owed_ = 0;
}

int FrameClock::due(std::uint64_t now) {
  if (now < last_) now = last_;
  const std::uint64_t elapsed = now - last_;
  last_ = now;
  const auto limit = static_cast<std::uint64_t>(maxCatchUp_);
  owed_ += elapsed * fps_;
  std::uint64_t frames = owed_ / ticksPerSecond_;
  owed_ -= frames * ticksPerSecond_;
  if (frames > limit) {
    frames = limit;
    owed_ = 0;
  }
  return static_cast<int>(frames);
}

std::uint64_t FrameClock::untilNext() const {
  const std::uint64_t missing = ticksPerSecond_ - owed_;  // owed_ < ticksPerSecond_ after due()
  return (missing + fps_ - 1) / fps_;
}

}  // namespace dtd
