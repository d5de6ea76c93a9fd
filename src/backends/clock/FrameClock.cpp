#include "backends/clock/FrameClock.h"

#include <algorithm>

namespace dtd {
namespace {

constexpr std::int64_t kPull = 8;  // a display's pace draws the clock's phase an eighth of the way a call

}  // namespace

FrameClock::FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp, Pace pace)
    : ticksPerSecond_(static_cast<std::int64_t>(std::max<std::uint64_t>(ticksPerSecond, 1))),
      fps_(framesPerSecond > 0 ? framesPerSecond : 1),
      maxCatchUp_(maxCatchUp > 0 ? maxCatchUp : 1),
      early_(pace == Pace::Display ? ticksPerSecond_ / 2 : 0),
      snap_(pace == Pace::Display) {}

void FrameClock::restart(std::uint64_t now) {
  last_ = now;
  owed_ = 0;
}

int FrameClock::due(std::uint64_t now) {
  if (now < last_) now = last_;
  const std::uint64_t elapsed = now - last_;
  last_ = now;
  const std::int64_t step = static_cast<std::int64_t>(elapsed) * fps_;
  owed_ += step;
  std::int64_t frames = (owed_ + early_) / ticksPerSecond_;
  owed_ -= frames * ticksPerSecond_;
  if (frames > maxCatchUp_) {
    frames = maxCatchUp_;
    owed_ = 0;
  }
  // careful: only a call about a frame after the last is a display's refresh; between others the time is exact
  if (snap_ && 4 * step >= 3 * ticksPerSecond_ && 4 * step <= 5 * ticksPerSecond_) owed_ -= owed_ / kPull;
  return static_cast<int>(frames);
}

std::uint64_t FrameClock::untilNext() const {
  const std::int64_t missing = ticksPerSecond_ - early_ - owed_;  // > 0 after due()
  return static_cast<std::uint64_t>((missing + fps_ - 1) / fps_);
}

}  // namespace dtd
