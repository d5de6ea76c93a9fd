/*
 * Holds named steps to be run on an object after a delay, counted on the game clock or the real
 * one. add() stores an absolute due time; runDue() goes through the entries in the order they were
 * added, not by due time, and then sweeps out the finished ones. hashState() feeds the pending
 * entries in that same order.
 */
#include "runtime/tween/DelayedSteps.h"

#include <algorithm>

#include "runtime/objects/Object.h"
#include "runtime/objects/RuntimeCore.h"
#include "runtime/objects/StateHash.h"
#include "runtime/base/TimeEpsilon.h"

namespace dtd {

DelayedSteps::DelayedSteps(RuntimeCore& rt) : rt_(rt) { entries_.reserve(64); }

double DelayedSteps::now(Clock clock) const { return clock == Clock::Game ? rt_.time() : rt_.realTime(); }

void DelayedSteps::add(double seconds, Object& target, std::string_view step, Clock clock) {
  entries_.push_back({target.handle(), StepName(step), now(clock) + seconds, clock, rt_.frame(), false});
}

void DelayedSteps::runDue() {
  const long long frame = rt_.frame();
  const std::size_t n = entries_.size();  // careful: steps may add more and reallocate; re-index after each
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.done) continue;
    Object* target = e.target.get();
    if (!target) {
      e.done = true;
      continue;
    }
    // Even a delay of 0 waits for a later frame than the one it was added in.
    if (e.bornFrame == frame || now(e.clock) + kTimeEpsilon < e.due) continue;
    e.done = true;
    // Copied, and done set beforehand, because runStep may add entries and leave e dangling.
    const StepName step = e.step;
    if (!target->destroying()) rt_.runStep(*target, step.view());
  }
  std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

void DelayedSteps::hashState(StateHash& h) const {
  for (const Entry& e : entries_) {
    if (e.done) continue;
    h.object(e.target);
    h.text(e.step.view());
    h.f64(e.due);
    feed(h, e.clock);
    h.i64(e.bornFrame);
  }
}

}  // namespace dtd
