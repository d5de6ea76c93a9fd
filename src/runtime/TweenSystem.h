#pragma once

#include <vector>

#include "runtime/Tween.h"

namespace dtd {

class Runtime;

/// Owns every tween and advances them all, once per frame, in one loop.
class TweenSystem {
 public:
  explicit TweenSystem(Runtime& rt);

  /// Queues a tween of target; it begins (reads its start value) no earlier than the next frame's tween phase.
  void request(Object& target, const TweenArgs& args);
  /// Tweens the fill amount of target's UiImage to `to` over the given seconds, then calls done.
  void fill(Object& target, float to, float seconds, EaseKind ease, std::function<void()> done);
  /// Ends every tween of the object where it stands, without completions.
  void stop(Object& target);
  /// Freezes every tween of the object, keeping what is left of a delay.
  void pause(Object& target);
  void resume(Object& target);
  /// Drops the tweens of objects being destroyed.
  void dropDestroyed();

  /// Advances every tween by dt and runs completions; the frame loop's tween phase.
  void advance(double dt);

  std::size_t count() const { return tweens_.size(); }
  const std::vector<Tween>& all() const { return tweens_; }

 private:
  void begin(Tween& tw);
  void apply(const Tween& tw, float f) const;
  void applyExactly(const Tween& tw, const Vec3& at) const;
  void put(const Tween& tw, const Vec3& v) const;
  Vec3 read(const Tween& tw) const;

  void advanceFills(double dt);

  Runtime& rt_;
  std::vector<Tween> tweens_;
  std::vector<FillTween> fills_;
};

}  // namespace dtd
