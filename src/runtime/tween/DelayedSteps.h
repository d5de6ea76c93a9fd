#pragma once

#include <string_view>
#include <vector>

#include "runtime/objects/ObjectHandle.h"
#include "runtime/base/StepName.h"

namespace dtd {

class Object;
class RuntimeCore;
class StateHash;

/// Which clock a delayed step waits on.
enum class Clock { Game, Real };

/// "Run step X on this object after N seconds": the waiting entries and the frame's phase that runs the due ones.
/// An entry whose object is destroyed ends without running.
class DelayedSteps {
 public:
  explicit DelayedSteps(RuntimeCore& rt);
  DelayedSteps(const DelayedSteps&) = delete;
  DelayedSteps& operator=(const DelayedSteps&) = delete;

  /// Runs the named step on target once, after the given seconds of game (or real) time.
  void add(double seconds, Object& target, std::string_view step, Clock clock);
  /// Runs the entries that are due; those added now wait for a later frame.
  void runDue();
  /// Feeds the waiting entries.
  void hashState(StateHash& h) const;

 private:
  struct Entry {
    ObjectHandle target;
    StepName step;
    double due;
    Clock clock;
    long long bornFrame;
    bool done;
  };

  double now(Clock clock) const;

  RuntimeCore& rt_;
  std::vector<Entry> entries_;
};

}  // namespace dtd
