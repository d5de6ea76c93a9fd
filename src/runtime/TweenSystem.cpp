/*
 * Moves, turns, scales and fills objects over time. request() and fill() only queue work;
 * advance() does the rest once per frame, reading start values when a tween begins, writing
 * blended values, and running completions at the end of each pass. Ended tweens are marked dead
 * and erased after the loop, so completions can stop or request tweens while it runs. Each
 * object's tweenCount_ follows its entries in tweens_, dead ones included until they are erased.
 */
#include "runtime/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/Object.h"
#include "runtime/Runtime.h"
#include "runtime/TimeEpsilon.h"
#include "runtime/UiImage.h"

namespace dtd {
namespace {

float normalizeDegrees(float a) {
  // fmod keeps the sign of its input, so -450 gives -90 and then 270.
  const float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// Bits 1, 2 and 4 stand for x, y and z. A move to a position writes all three, whatever axes says.
unsigned char writtenAxes(const TweenArgs& a) {
  return static_cast<unsigned char>(a.axes | (a.channel == TweenChannel::Move && a.hasPosition ? 7 : 0));
}

}  // namespace

TweenSystem::TweenSystem(Runtime& rt) : rt_(rt) {
  tweens_.reserve(256);
  fills_.reserve(8);
}

void TweenSystem::fill(Object& target, float to, float seconds, EaseKind ease, std::function<void()> done) {
  FillTween f;
  f.target = target.handle();
  f.to = to;
  f.duration = seconds;
  f.curve = easeCurve(ease);
  f.done = std::move(done);
  // Lets advanceFills skip the frame of the request, so a fill asked for during a frame starts in
  // a later one.
  f.bornFrame = rt_.frame();
  fills_.push_back(std::move(f));
}

void TweenSystem::advanceFills(double dt) {
  const long long frame = rt_.frame();
  const std::size_t n = fills_.size();  // careful: callbacks may request more fills, which begin next frame
  for (std::size_t i = 0; i < n; ++i) {
    FillTween& f = fills_[i];
    if (f.dead) continue;
    Object* target = f.target.get();
    if (!target) {
      f.dead = true;
      continue;
    }
    if (f.bornFrame == frame) continue;
    auto* image = target->get<UiImage>();
    if (!image) {
      f.dead = true;
      continue;
    }
    // The start is read on the first frame that advances the fill, so it includes changes made
    // since the request.
    if (!f.begun) {
      f.begun = true;
      f.from = image->fillAmount;
    }
    f.elapsed += dt;
    // A duration of zero fails this test at once and goes straight to the end value, so the
    // division below never sees it.
    if (f.elapsed < f.duration - kTimeEpsilon) {
      image->fillAmount = f.from + (f.to - f.from) * f.curve(static_cast<float>(f.elapsed / f.duration));
      continue;
    }
    image->fillAmount = f.to;
    f.dead = true;
    // Moved out before the call: done may request another fill, which can reallocate fills_ and
    // leave f dangling.
    std::function<void()> done = std::move(f.done);
    if (done) rt_.guarded(done);
  }
  std::erase_if(fills_, [](const FillTween& f) { return f.dead; });
}

void TweenSystem::request(Object& target, const TweenArgs& args) {
  Tween tw;
  tw.target = target.handle();
  tw.args = args;
  tw.wait = args.delay;
  tw.bornFrame = rt_.frame();
  tweens_.push_back(tw);
  ++target.tweenCount_;
}

void TweenSystem::stop(Object& target) {
  const ObjectHandle h = target.handle();
  // Only marks them; advance() may be in the middle of its loop over tweens_, and erasing here
  // would shift its indices.
  for (Tween& tw : tweens_)
    if (tw.target == h) tw.dead = true;
}

void TweenSystem::pause(Object& target) {
  const ObjectHandle h = target.handle();
  for (Tween& tw : tweens_)
    if (tw.target == h) tw.paused = true;
}

void TweenSystem::resume(Object& target) {
  const ObjectHandle h = target.handle();
  for (Tween& tw : tweens_)
    if (tw.target == h) tw.paused = false;
}

// A completion target that was never named does not count as missing; one that was named must
// still exist.
bool TweenSystem::reachable(const Tween& tw) {
  return tw.target.get() && (tw.args.completionTarget.empty() || tw.args.completionTarget.get());
}

std::size_t TweenSystem::count() const {
  return static_cast<std::size_t>(std::ranges::count_if(tweens_, reachable));
}

// Moves and turns work in world space, scales in local space; put() must use the same spaces.
Vec3 TweenSystem::read(const Tween& tw, const Object& target) const {
  switch (tw.args.channel) {
    case TweenChannel::Move: return target.worldPosition();
    case TweenChannel::Rotate: return target.worldEuler();
    case TweenChannel::Scale: return target.localScale();
  }
  return {};
}

// Fixes the start, end and duration on the first advancing frame, then settles conflicts with
// tweens already running on the same object and channel.
void TweenSystem::begin(Tween& tw, Object& target) {
  tw.begun = true;
  const TweenArgs& a = tw.args;
  tw.from = read(tw, target);
  // Requested angles start from the object's angle as it reports it, 0 up to 360; the others stay as they are.
  if (a.channel == TweenChannel::Rotate)
    for (int i = 0; i < 3; ++i)
      if (a.axes & (1 << i)) tw.from[i] = normalizeDegrees(tw.from[i]);
  // Axes that were not requested end where they start, so they add nothing to the distance used
  // for the speed below.
  tw.to = (a.channel == TweenChannel::Move && a.hasPosition) ? a.position : tw.from;
  for (int i = 0; i < 3; ++i) {
    if (!(a.axes & (1 << i))) continue;
    float e = a.to[i];
    if (a.channel == TweenChannel::Rotate) {
      // One correction brings the end within half a turn of the start, as the game's spins expect.
      const float d = e - tw.from[i];
      if (d < -180) e += 360;
      else if (d > 180) e -= 360;
    }
    tw.to[i] = e;
  }
  // With a speed, the time follows from the distance: 10 units at speed 4 take 2.5 seconds.
  tw.duration = a.speed > 0 ? distance(tw.from, tw.to) / a.speed : a.time;
  tw.curve = easeCurve(a.ease);
  tw.written = writtenAxes(a);

  // The count includes this tween, so below 2 there is no rival to search for.
  if (target.tweenCount_ < 2) return;
  for (Tween& other : tweens_) {
    // Tweens that have not begun are left alone; they make this same check when they begin. Other
    // channels never conflict, so an object can move and turn at once.
    if (&other == &tw || other.dead || !other.begun || other.target != tw.target ||
        other.args.channel != a.channel)
      continue;
    if (other.args == a) {
      tw.dead = true;  // the same request again: the running one goes on undisturbed
      return;
    }
    other.dead = true;
  }
}

inline void TweenSystem::apply(const Tween& tw, Object& target, float f) const {
  Vec3 v;
  if (tw.written == 7) {
    // the common case, a whole move: no read-back, three straight blends
    v = {tw.from.x + (tw.to.x - tw.from.x) * f, tw.from.y + (tw.to.y - tw.from.y) * f,
         tw.from.z + (tw.to.z - tw.from.z) * f};
  } else {
    // Axes this tween does not write keep their current value, so changes made to them elsewhere
    // survive.
    v = read(tw, target);
    for (int i = 0; i < 3; ++i)
      if (tw.written & (1 << i)) v[i] = tw.from[i] + (tw.to[i] - tw.from[i]) * f;
  }
  put(tw, target, v);
}

// Writes the end value itself, since a blend could miss it through rounding or through the curve.
void TweenSystem::applyExactly(const Tween& tw, Object& target, const Vec3& at) const {
  Vec3 v = tw.written == 7 ? at : read(tw, target);
  for (int i = 0; i < 3; ++i)
    if (tw.written & (1 << i)) v[i] = at[i];
  put(tw, target, v);
}

inline void TweenSystem::put(const Tween& tw, Object& target, const Vec3& v) const {
  switch (tw.args.channel) {
    case TweenChannel::Move: target.setWorldPosition(v); break;
    case TweenChannel::Rotate: target.setWorldEuler(v); break;
    case TweenChannel::Scale: target.setLocalScale(v); break;
  }
}

void TweenSystem::advance(double dt) {
  const long long frame = rt_.frame();
  const std::size_t n = tweens_.size();  // careful: completions may append and reallocate; re-index after them
  for (std::size_t i = 0; i < n; ++i) {
    Object* target;
    {
      Tween& tw = tweens_[i];
      if (tw.dead) continue;
      target = tw.target.get();
      if (!target || (!tw.args.completionTarget.empty() && !tw.args.completionTarget.get())) {
        tw.dead = true;  // its object is gone: it ends where it stands, without a completion
        continue;
      }
      if (tw.paused || tw.bornFrame == frame) continue;
      double step = dt;
      if (tw.wait > 0) {
        tw.wait -= dt;
        if (tw.wait > kTimeEpsilon) continue;
        // Only the time left after the delay counts: a wait of 0.05 with a dt of 0.2 advances the
        // tween by 0.15.
        step = std::max(0.0, -tw.wait);
        tw.wait = 0;
      }
      if (!tw.begun) {
        begin(tw, *target);
        if (tw.dead) continue;
      }
      tw.elapsed += step;
      if (tw.elapsed < tw.duration - kTimeEpsilon) {
        const double t = tw.elapsed / tw.duration;
        // The way back runs the same curve in reverse: a quarter of the way through, the curve is
        // asked for 0.75.
        const float p = static_cast<float>(tw.backwards ? 1 - t : t);
        apply(tw, *target, tw.curve(p));
        continue;
      }
      applyExactly(tw, *target, tw.backwards ? tw.from : tw.to);
      // A repeating tween starts its next pass from zero and waits out its delay again; time past
      // the end is not carried over.
      tw.elapsed = 0;
      tw.wait = tw.args.delay;
      if (tw.args.loop == LoopKind::none) tw.dead = true;
      if (tw.args.loop == LoopKind::pingPong) tw.backwards = !tw.backwards;
    }
    const TweenArgs& a = tweens_[i].args;
    if (Object* completionTarget = a.completionTarget.get(); completionTarget && !a.completion.empty()) {
      // Copied, because the step may request tweens and reallocate tweens_, which would leave a
      // dangling.
      const StepName name = a.completion;
      rt_.runStep(*completionTarget, name.view());
    }
    // careful: objects are freed only at the end of the frame, so target outlives the completion step
    Tween& tw = tweens_[i];
    // The jump back to the start comes after the completion, so the step still finds the object at
    // the end. A step that stops the tween prevents the jump.
    if (!tw.dead && tw.args.loop == LoopKind::loop) applyExactly(tw, *target, tw.from);
  }
  std::erase_if(tweens_, [](const Tween& tw) {
    if (!tw.dead) return false;
    if (Object* target = tw.target.get()) --target->tweenCount_;
    return true;
  });
  // Runs last, so a fill requested by a completion above is already queued but skipped as born in
  // this frame.
  advanceFills(dt);
}

}  // namespace dtd
