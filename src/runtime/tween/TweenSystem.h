#pragma once

#include <array>
#include <vector>

#include "runtime/tween/Tween.h"

namespace dtd {

class RuntimeCore;
class StateHash;

/// Owns every tween and advances them all, once per frame, in one loop. A tween whose object (or completion
/// target) is freed ends in the next tween phase, without its completion.
class TweenSystem {
 public:
  explicit TweenSystem(RuntimeCore& rt);

  /// Queues a tween of target; it begins (reads its start value) no earlier than the next frame's tween phase.
  void request(Object& target, const TweenArgs& args);
  /// Tweens the fill amount of target's UiImage to `to` over the given seconds, then calls done.
  void fill(Object& target, float to, float seconds, EaseKind ease, std::function<void()> done);
  /// Ends every tween of the object where it stands, without completions.
  void stop(Object& target);
  /// Freezes every tween of the object, keeping what is left of a delay.
  void pause(Object& target);
  void resume(Object& target);

  /// Advances every tween by dt and runs completions; the frame loop's tween phase.
  void advance(double dt);

  /// The tweens held, not counting those whose objects are freed (the next tween phase drops them).
  std::size_t count() const;
  const std::vector<Tween>& all() const { return tweens_; }
  /// The request of the tween at index i of all().
  const TweenArgs& argsOf(std::size_t i) const { return requests_[i].args; }
  /// Feeds every tween still running, with its request, and the fills.
  void hashState(StateHash& h) const;

 private:
  /// Whether the tween at index i, its object and its completion target if it has one, are still there.
  bool reachable(std::size_t i) const;
  void kill(Tween& tw);
  void begin(std::size_t i, Object& target);
  void removeEnded();
  static void apply(const Tween& tw, Object& target, float f);
  static void applyExactly(const Tween& tw, Object& target, const Vec3& at);
  static void put(const Tween& tw, Object& target, const Vec3& v);
  static Vec3 read(const Tween& tw, const Object& target);

  void advanceFills(double dt);

  RuntimeCore& rt_;
  std::array<EaseCurve, kEaseCount> curves_;  ///< by `Tween::ease`, at hand in the step loop
  std::vector<Tween> tweens_;
  /// What a tween's step reads only as it begins and ends a leg.
  struct Request {
    TweenArgs args;
    long long bornFrame = 0;
  };
  std::vector<Request> requests_;  ///< the request of each tween, at the same index
  bool ended_ = false;           ///< some tween ended since the last removal pass
  std::vector<FillTween> fills_;
};

}  // namespace dtd
