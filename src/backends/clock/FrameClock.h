#pragma once

#include <cstdint>

namespace dtd {

/// Turns a monotonic tick counter into whole fixed frames, so the simulation steps 1/60 s at a time in real time.
/// Exact in integer ticks: no drift over a long run.
class FrameClock {
 public:
  /// ticksPerSecond of the counter; after a stall at most maxCatchUp frames are made up and the rest is dropped.
  FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp);
  /// Starts (or resumes) counting at now: time spent away is not made up.
  void restart(std::uint64_t now);
  /// The frames due at now, taken off the clock.
  int due(std::uint64_t now);
  /// Ticks until the next frame is due, counted from the last call of due().
  std::uint64_t untilNext() const;

 private:
  std::uint64_t ticksPerSecond_;
  std::uint64_t fps_;
  int maxCatchUp_;
  std::uint64_t last_ = 0;
  std::uint64_t owed_ = 0;  // ticks times frames per second: a frame is due per ticksPerSecond_ of it
};

}  // namespace dtd
