#pragma once

#include <cstdint>

namespace dtd {

/// Turns a monotonic tick counter into whole fixed frames, so the simulation steps 1/60 s at a time in real time.
/// Exact in integer ticks: no drift over a long run.
class FrameClock {
 public:
  /// How the frames due follow the calls.
  enum class Pace {
    Exact,    ///< a frame once its whole 1/60 s has passed
    Display,  ///< for a host called once a display refresh, each call a little early or late: a call about a frame
              ///< after the last plays one, and the clock's phase is drawn towards the calls', so their jitter never
              ///< has one call play none and the next two (on a display a hair off 60 Hz the game keeps its pace)
  };
  /// ticksPerSecond of the counter; after a stall at most maxCatchUp frames are made up and the rest is dropped.
  FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp, Pace pace = Pace::Exact);
  /// Starts (or resumes) counting at now: time spent away is not made up.
  void restart(std::uint64_t now);
  /// The frames due at now, taken off the clock.
  int due(std::uint64_t now);
  /// Ticks until the next frame is due, counted from the last call of due().
  std::uint64_t untilNext() const;

 private:
  std::int64_t ticksPerSecond_;
  std::int64_t fps_;
  int maxCatchUp_;
  std::int64_t early_;  // how far before its time a frame comes, in the units of owed_
  bool snap_;
  std::uint64_t last_ = 0;
  std::int64_t owed_ = 0;  // ticks times frames per second: a frame is due per ticksPerSecond_ of it; -early_ at least
};

}  // namespace dtd
