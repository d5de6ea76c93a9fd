/*
 * Steps positions, angles, scales, alphas and image fills toward their end values once a frame.
 * request appends a small Tween and its full request to two parallel vectors, which must grow,
 * compact and shrink together. advance waits out delays, begins tweens, blends them, lands on the
 * exact end and runs completions. Ending a tween only marks it; removeEnded compacts after the
 * loop, so indices hold while steps run, and the fills follow last. The birth frame keeps a
 * request from beginning in the frame that made it.
 */
#include "runtime/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/components/Label.h"
#include "runtime/objects/Object.h"
#include "runtime/objects/RuntimeCore.h"
#include "runtime/components/Sprite.h"
#include "runtime/objects/StateHash.h"
#include "runtime/base/TimeEpsilon.h"
#include "runtime/components/UiImage.h"

namespace dtd {
namespace {

// std::fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 725 becomes 5.
float normalizeDegrees(float a) {
  const float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// A whole end position makes a move write all three axes (7), even if only some are flagged.
unsigned char writtenAxes(const TweenArgs& a) {
  return static_cast<unsigned char>(a.axes | (a.channel == TweenChannel::Move && a.hasPosition ? 7 : 0));
}

}  // namespace

TweenSystem::TweenSystem(RuntimeCore& rt) : rt_(rt) {
  // Looked up once, so that advance can index by the ease number without a range check; begin
  // stores only numbers inside the table.
  for (int k = 0; k < kEaseCount; ++k) curves_[static_cast<std::size_t>(k)] = easeCurve(static_cast<EaseKind>(k));
  tweens_.reserve(256);
  requests_.reserve(256);
  fills_.reserve(8);
}

void TweenSystem::fill(Object& target, float to, float seconds, EaseKind ease, std::function<void()> done) {
  FillTween f;
  f.target = target.handle();
  f.to = to;
  f.duration = seconds;
  f.curve = easeCurve(ease);
  f.done = std::move(done);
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
    if (!f.begun) {
      f.begun = true;
      f.from = image->fillAmount;
    }
    f.elapsed += dt;
    // A duration of zero fails this test on the first step, so the division below is never reached
    // with it.
    if (f.elapsed < f.duration - kTimeEpsilon) {
      image->fillAmount = f.from + (f.to - f.from) * f.curve(static_cast<float>(f.elapsed / f.duration));
      continue;
    }
    image->fillAmount = f.to;
    f.dead = true;
    // Moved out before the call because the callback may add a fill and reallocate fills_, which
    // would leave f dangling. The fill is already marked dead by then.
    std::function<void()> done = std::move(f.done);
    if (done) rt_.guarded(done);
  }
  std::erase_if(fills_, [](const FillTween& f) { return f.dead; });
}

void TweenSystem::request(Object& target, const TweenArgs& args) {
  Tween tw;
  tw.target = target.handle();
  tw.channel = args.channel;
  tw.loop = args.loop;
  tw.watchesTarget = !args.completionTarget.empty();
  tw.wait = args.delay;
  tweens_.push_back(tw);
  requests_.push_back({args, rt_.frame()});
  // Counts the object's entries, dead ones included, until removeEnded drops them; begin uses it
  // to skip its search.
  ++target.tweenCount_;
}

// Leaves the entry in place, since callers may be in the middle of a walk over the vector.
void TweenSystem::kill(Tween& tw) {
  tw.dead = true;
  ended_ = true;
}

void TweenSystem::stop(Object& target) {
  const ObjectHandle h = target.handle();
  for (Tween& tw : tweens_)
    if (tw.target == h) kill(tw);
}

// Marks only the tweens held now: one requested later runs even while the others are paused, and
// fills are not touched.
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

bool TweenSystem::reachable(std::size_t i) const {
  return tweens_[i].target.get() && (!tweens_[i].watchesTarget || requests_[i].args.completionTarget.get());
}

std::size_t TweenSystem::count() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) n += reachable(i) ? 1 : 0;
  return n;
}

Vec3 TweenSystem::read(const Tween& tw, const Object& target) {
  switch (tw.channel) {
    case TweenChannel::Move: return target.worldPosition();
    case TweenChannel::Rotate: return target.worldEuler();
    case TweenChannel::Scale: return target.localScale();
    case TweenChannel::Fade: {
      // With both a sprite and a label the sprite's alpha is the start for both, as put writes the
      // one value to each.
      const Sprite* sprite = target.get<Sprite>();
      const Label* label = target.get<Label>();
      return {sprite ? sprite->tint.a : label ? label->color.a : 0, 0, 0};
    }
  }
  return {};
}

// Fixes start, end and duration, then settles conflicts with tweens of the same object and
// channel. It runs after the delay, so the start is where the object stands at that moment.
void TweenSystem::begin(std::size_t i, Object& target) {
  Tween& tw = tweens_[i];
  const TweenArgs& a = requests_[i].args;
  tw.begun = true;
  tw.from = read(tw, target);
  // Requested angles start from the object's angle as it reports it, 0 up to 360; the others stay as they are.
  if (a.channel == TweenChannel::Rotate)
    for (int k = 0; k < 3; ++k)
      if (a.axes & (1 << k)) tw.from[k] = normalizeDegrees(tw.from[k]);
  // Axes that are not requested end where they start, so they add nothing to the distance used for
  // speed.
  tw.to = (a.channel == TweenChannel::Move && a.hasPosition) ? a.position : tw.from;
  for (int k = 0; k < 3; ++k) {
    if (!(a.axes & (1 << k))) continue;
    float e = a.to[k];
    if (a.channel == TweenChannel::Rotate) {
      // One correction brings the end within half a turn of the start, as the game's spins expect.
      const float d = e - tw.from[k];
      // From 350 to 10 the difference is -340, so the end becomes 370 and the object turns 20
      // degrees forward. An end of 800 from 0 becomes 440 and keeps its extra turn.
      if (d < -180) e += 360;
      else if (d > 180) e -= 360;
    }
    tw.to[k] = e;
  }
  // Moving 3 units at speed 2 takes 1.5 seconds; time is then ignored.
  tw.duration = a.speed > 0 ? distance(tw.from, tw.to) / a.speed : a.time;
  const int ease = static_cast<int>(a.ease);
  tw.ease = static_cast<unsigned char>(ease >= 0 && ease < kEaseCount ? ease : static_cast<int>(EaseKind::linear));
  tw.written = writtenAxes(a) & 7u;

  // The count includes this tween, so below 2 there is no other to compare with.
  if (target.tweenCount_ < 2) return;
  for (std::size_t j = 0; j < tweens_.size(); ++j) {
    Tween& other = tweens_[j];
    // Axes are not compared: a move on y replaces a running move on x. Tweens that have not begun
    // are left alone and take over when they begin themselves.
    if (j == i || other.dead || !other.begun || other.target != tw.target || other.channel != a.channel) continue;
    if (requests_[j].args == a) {
      kill(tw);  // the same request again: the running one goes on undisturbed
      return;
    }
    kill(other);
  }
}

inline void TweenSystem::apply(const Tween& tw, Object& target, float f) {
  Vec3 v;
  if (tw.written == 7) [[likely]] {
    // the common case, a whole move: no read-back, three straight blends
    v = {tw.from.x + (tw.to.x - tw.from.x) * f, tw.from.y + (tw.to.y - tw.from.y) * f,
         tw.from.z + (tw.to.z - tw.from.z) * f};
  } else {
    // The current value is read back so that axes this tween does not write keep what other code
    // gave them.
    v = read(tw, target);
    for (int i = 0; i < 3; ++i)
      if (tw.written & (1 << i)) v[i] = tw.from[i] + (tw.to[i] - tw.from[i]) * f;
  }
  put(tw, target, v);
}

// Writes the value without blending, so neither rounding nor a curve's last value shifts the
// resting place.
void TweenSystem::applyExactly(const Tween& tw, Object& target, const Vec3& at) {
  Vec3 v = tw.written == 7 ? at : read(tw, target);
  for (int i = 0; i < 3; ++i)
    if (tw.written & (1 << i)) v[i] = at[i];
  put(tw, target, v);
}

inline void TweenSystem::put(const Tween& tw, Object& target, const Vec3& v) {
  // moves first: nearly every tween is one
  if (tw.channel == TweenChannel::Move) [[likely]] {
    // careful: a top-level object is placed through the table, so that its own memory is not reached each frame
    ParentAndPosition& place = tw.target.place();
    if (place.parent) target.setWorldPosition(v);
    else place.position = v;
  } else if (tw.channel == TweenChannel::Rotate) {
    target.setWorldEuler(v);
  } else if (tw.channel == TweenChannel::Scale) {
    target.setLocalScale(v);
  } else {
    if (Sprite* sprite = target.get<Sprite>()) sprite->tint.a = v.x;
    if (Label* label = target.get<Label>()) label->color.a = v.x;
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
      // Tested before the pause, so a paused tween whose object is gone ends too.
      if (!target || (tw.watchesTarget && !requests_[i].args.completionTarget.get())) {
        kill(tw);  // its object is gone: it ends where it stands, without a completion
        continue;
      }
      // Leaving before the wait is reduced is what freezes a delay.
      if (tw.paused) continue;
      double step = dt;
      // a tween begins in a later frame than its request, so only one not begun can be this frame's
      if (!tw.begun && requests_[i].bornFrame == frame) [[unlikely]]
        continue;
      if (tw.wait > 0) [[unlikely]] {
        tw.wait -= dt;
        if (tw.wait > kTimeEpsilon) continue;
        // Time left over from the delay goes into the leg: a wait of 0.01 with a dt of 0.016
        // leaves a step of 0.006.
        step = std::max(0.0, -tw.wait);
        tw.wait = 0;
      }
      if (!tw.begun) [[unlikely]] {
        begin(i, *target);
        // begin may have ended this tween as a repeat of one already running.
        if (tw.dead) continue;
      }
      tw.elapsed += step;
      if (tw.elapsed < tw.duration - kTimeEpsilon) [[likely]] {
        const double t = tw.elapsed / tw.duration;
        // The return leg runs the same curve from 1 down to 0: a quarter of the way back, p is
        // 0.75.
        const float p = static_cast<float>(tw.backwards ? 1 - t : t);
        apply(tw, *target, curves_[tw.ease](p));
        continue;
      }
      applyExactly(tw, *target, tw.backwards ? tw.from : tw.to);
      // Time past the end is dropped, and the delay is waited again before the next leg.
      tw.elapsed = 0;
      tw.wait = requests_[i].args.delay;
      if (tw.loop == LoopKind::none) kill(tw);
      if (tw.loop == LoopKind::pingPong) tw.backwards = !tw.backwards;
    }
    const TweenArgs& a = requests_[i].args;
    if (Object* completionTarget = a.completionTarget.get(); completionTarget && !a.completion.empty()) {
      // Copied because the step may request tweens and reallocate requests_, which would leave a
      // and any view into it dangling.
      const StepName name = a.completion;
      rt_.runStep(*completionTarget, name.view());
    }
    // careful: objects are freed only at the end of the frame, so target outlives the completion step
    Tween& tw = tweens_[i];
    // The jump back comes after the completion, so the step still finds the object at its end
    // value. The step may also have stopped this tween, hence the check of dead.
    if (!tw.dead && tw.loop == LoopKind::loop) applyExactly(tw, *target, tw.from);
  }
  if (ended_) removeEnded();
  advanceFills(dt);
}

// Closes the gaps in order and in both vectors alike: with A, a dead B and C, C moves to index 1
// along with its request.
void TweenSystem::removeEnded() {
  ended_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = tweens_[i];
    if (tw.dead) {
      if (Object* target = tw.target.get()) --target->tweenCount_;
      continue;
    }
    if (kept != i) {
      tweens_[kept] = tw;
      requests_[kept] = requests_[i];
    }
    ++kept;
  }
  tweens_.resize(kept);
  requests_.resize(kept);
}

void TweenSystem::hashState(StateHash& h) const {
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    const Tween& tw = tweens_[i];
    // Entries waiting for removal are left out, so the hash does not depend on whether compaction
    // has run.
    if (tw.dead) continue;
    const TweenArgs& a = requests_[i].args;
    h.object(tw.target);
    feed(h, tw.from);
    feed(h, tw.to);
    h.f64(tw.duration);
    h.f64(tw.elapsed);
    h.f64(tw.wait);
    feed(h, tw.channel);
    feed(h, tw.loop);
    h.u64(tw.written);
    h.boolean(tw.begun);
    h.boolean(tw.backwards);
    h.boolean(tw.paused);
    feed(h, a.to);
    h.u64(a.axes);
    feed(h, a.position);
    h.boolean(a.hasPosition);
    h.f32(a.time);
    h.f32(a.speed);
    h.f32(a.delay);
    feed(h, a.ease);
    h.text(a.completion.view());
    h.object(a.completionTarget);
    h.i64(requests_[i].bornFrame);
  }
  for (const FillTween& f : fills_) {
    if (f.dead) continue;
    h.object(f.target);
    h.f32(f.from);
    h.f32(f.to);
    h.f64(f.duration);
    h.f64(f.elapsed);
    int ease = 0;  // the curve is a function's address, which differs between builds; its kind does not
    while (ease < kEaseCount && easeCurve(static_cast<EaseKind>(ease)) != f.curve) ++ease;
    h.i64(ease);
    h.boolean(static_cast<bool>(f.done));
    h.boolean(f.begun);
    h.i64(f.bornFrame);
  }
}

}  // namespace dtd
