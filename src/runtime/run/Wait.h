#pragma once

namespace dtd {

class Runtime;
class StateHash;

/// A wait of some seconds of game time inside a component's routine, checked from its update: it counts from
/// the frame after the one it began in, and is over once in the update where the seconds are reached.
class Wait {
 public:
  /// Starts (or restarts) the wait at the current frame.
  void begin(const Runtime& rt, double seconds);
  /// Adds this frame's time; true, once, in the update where the wait is over (it is then no longer running).
  bool over(const Runtime& rt);
  /// Whether a wait has begun and is not over yet.
  bool running() const { return running_; }
  /// Feeds where the wait stands.
  void hashState(StateHash& h) const;

 private:
  double seconds_ = 0;
  double waited_ = 0;
  long long from_ = -1;
  bool running_ = false;
};

}  // namespace dtd
