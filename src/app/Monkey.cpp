/*
 * Plays random input from a seed, one frame per call. beforeFrame() carries on the current event,
 * counts down the pause after it, then lets begin() draw the next one, whose choices depend on
 * whether a finger is held down. Taps, drags and absences spread over several frames through
 * kind_, frame_ and frames_, while the other events finish in the frame that starts them. The
 * choices draw from one generator, so adding, removing or reordering a draw changes what follows
 * for a seed. attach() must come first, since events, targets and traces use the runtime it
 * stores.
 */
#include "app/Monkey.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/run/Runtime.h"
#include "runtime/base/Screen.h"
#include "runtime/components/UiRect.h"

namespace dtd {
namespace {

constexpr Reachability kNetworks[] = {Reachability::None, Reachability::MobileData, Reachability::LocalNetwork};
constexpr const char* kNetworkNames[] = {"none", "mobile", "local"};

// careful: the same mix of the seed in every build, so that one seed is one run everywhere
constexpr std::uint64_t kSeedMix = 0x6d6f6e6b65792121ULL;

}  // namespace

Monkey::Monkey(std::uint64_t seed, long long events) : state_(seed ^ kSeedMix), total_(events) {
  targets_.reserve(256);
}

// The generator and done_ are left alone, so a relaunch continues the same sequence of events
// rather than starting it again.
void Monkey::attach(Runtime& rt, Hooks hooks) {
  rt_ = &rt;
  hooks_ = std::move(hooks);
  // a new run knows nothing of the last one's finger, and the event that quit the game is over
  kind_ = Kind::Idle;
  held_ = false;
  pause_ = 0;
  settle_ = 0;
  adWait_ = -1;
  if (done_ > 0) trace("monkey relaunch");
}

// A SplitMix64 step: the state advances by a fixed odd amount, and only the returned copy is
// mixed.
std::uint64_t Monkey::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Monkey::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

// The braces guarantee that x is drawn before y; arguments of a plain function call would leave
// that order to the compiler.
Vec2 Monkey::anywhere() {
  // whole points, so that a trace line gives the exact point again
  return {static_cast<float>(below(static_cast<int>(kScreenWidth) + 1)),
          static_cast<float>(below(static_cast<int>(kScreenHeight) + 1))};
}

Vec2 Monkey::pointOf(const Object& o) const {
  if (const auto* rect = o.get<UiRect>()) return rect->center;
  const Camera* cam = rt_->mainCamera();
  const auto* box = o.get<BoxCollider>();
  if (!cam || !box) return {kScreenWidth / 2, kScreenHeight / 2};
  const BoxCollider::WorldBox w = box->worldBox();
  return cam->worldToScreen({w.center.x, w.center.y, 0});
}

bool Monkey::pickTarget(Vec2& at) {
  targets_.clear();
  for (Object* o : rt_->hierarchy()) {
    if (o->destroying() || !o->activeInHierarchy()) continue;
    const auto* button = o->get<Button>();
    const auto* box = o->get<BoxCollider>();
    if ((button && button->live() && o->get<UiRect>()) || (box && box->live())) targets_.push_back(o);
  }
  // careful: one object may lie under another, so aim at a few and keep the first a tap really reaches
  for (int tries = 0; tries < 4 && !targets_.empty(); ++tries) {
    Object* o = targets_[static_cast<std::size_t>(below(static_cast<int>(targets_.size())))];
    const Vec2 p = pointOf(*o);
    // Cut to whole points before the checks, so the point tested is the one traced and sent: 103.7
    // becomes 103.
    const Vec2 whole{static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y))};
    if (whole.x < 0 || whole.y < 0 || whole.x > kScreenWidth || whole.y > kScreenHeight) continue;
    if (rt_->input().hitTest(whole) != o) continue;
    at = whole;
    // Points at the object's own name, so it must be used before the object can go; beginFree()
    // reads it at once.
    targetName_ = &o->name();
    return true;
  }
  return false;
}

// Rolls 0 to 74 wait 0 to 8 frames, 75 to 96 wait 8 to 40, and the rest 40 to 200.
int Monkey::pauseFrames() {
  // mostly quick like an impatient player, now and then long enough for an animation or a load to finish
  const int roll = below(100);
  if (roll < 75) return below(9);
  if (roll < 97) return 8 + below(33);
  return 40 + below(161);
}

void Monkey::trace(const char* format, ...) {
  char line[256];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  rt_->log().trace(line);
}

void Monkey::traceNamed(std::string_view head, const std::string& name, const char* format, ...) {
  char rest[256];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(rest, sizeof rest, format, args);
  va_end(args);
  rt_->log().trace(std::string(head) + name + rest);
}

void Monkey::back() {
  trace("monkey back");
  hooks_.input.sendBack(rt_->input());
}

void Monkey::network() {
  const int n = below(3);
  trace("monkey network %s", kNetworkNames[n]);
  if (hooks_.setNetwork) hooks_.setNetwork(kNetworks[n]);
}

void Monkey::goAway() {
  frames_ = 30 + below(271);
  trace("monkey background %d", frames_);
  kind_ = Kind::Away;
}

void Monkey::beginFree() {
  const int roll = below(100);
  if (roll < 25) {
    from_ = anywhere();
    trace("monkey tap %.0f %.0f", from_.x, from_.y);
    kind_ = Kind::Tap;
    frames_ = 2;
  } else if (roll < 55) {
    if (pickTarget(from_)) traceNamed("monkey tap ", *targetName_, " %.0f %.0f", from_.x, from_.y);
    else {
      from_ = anywhere();
      trace("monkey tap %.0f %.0f", from_.x, from_.y);
    }
    kind_ = Kind::Tap;
    frames_ = 2;
  } else if (roll < 75) {
    to_ = anywhere();
    const int moves = 2 + below(39);
    if (pickTarget(from_))
      traceNamed("monkey drag ", *targetName_, " %.0f %.0f -> %.0f %.0f in %d", from_.x, from_.y, to_.x, to_.y,
            moves);
    else {
      from_ = anywhere();
      trace("monkey drag %.0f %.0f -> %.0f %.0f in %d", from_.x, from_.y, to_.x, to_.y, moves);
    }
    kind_ = Kind::Drag;
    // The moves plus one frame for the press and one for the lift.
    frames_ = moves + 2;
  } else if (roll < 85) {
    if (below(2) == 0 && pickTarget(from_)) traceNamed("monkey down ", *targetName_, " %.0f %.0f", from_.x, from_.y);
    else {
      from_ = anywhere();
      trace("monkey down %.0f %.0f", from_.x, from_.y);
    }
    // kind_ stays Idle, so this event ends in its own frame; held_ sends the following ones to
    // beginHeld() until the finger is lifted.
    hooks_.input.sendDown(rt_->input(), from_);
    held_ = true;
  } else if (roll < 93) back();
  else if (roll < 97) network();
  else goAway();
}

void Monkey::beginHeld() {
  const int roll = below(100);
  if (roll < 50) {
    const Vec2 at = anywhere();
    trace("monkey move %.0f %.0f", at.x, at.y);
    hooks_.input.sendMove(rt_->input(), at);
  } else if (roll < 85) {
    trace("monkey up");
    hooks_.input.sendUp(rt_->input());
    held_ = false;
  } else if (roll < 90) back();
  else if (roll < 95) network();
  else goAway();
}

void Monkey::begin() {
  ++done_;
  kind_ = Kind::Idle;
  frame_ = 0;
  frames_ = 0;
  if (held_) beginHeld();
  else beginFree();
}

void Monkey::whileAdUp() {
  if (adWait_ < 0) adWait_ = below(601);
  // A draw of 3 lets three calls pass and closes on the fourth. That leaves adWait_ at -1, so an
  // ad still up gets a new wait.
  if (adWait_-- > 0) return;
  if (!finished()) ++done_;  // careful: after the last event it still closes the ad, or the run would wait on it
  trace("monkey close ad");
  if (hooks_.closeAd) hooks_.closeAd();
}

Monkey::NextFrame Monkey::beforeFrame() {
  // Drops what is left of an ad's wait, so the next ad draws its own.
  adWait_ = -1;
  // Goes round again only when begin() has started a tap, drag or absence, so its first frame is
  // played in this same call.
  for (;;) {
    switch (kind_) {
      case Kind::Tap:
        if (frame_ < frames_) {
          if (frame_++ == 0) hooks_.input.sendDown(rt_->input(), from_);
          else hooks_.input.sendUp(rt_->input());
          return NextFrame::Play;
        }
        break;
      case Kind::Drag:
        if (frame_ < frames_) {
          const int k = frame_++;
          const int moves = frames_ - 2;
          if (k == 0) hooks_.input.sendDown(rt_->input(), from_);
          else if (k <= moves) {
            // With 4 moves, k = 1 gives 0.25 and k = 4 gives 1, the end point itself; k = 5 lifts.
            const float f = static_cast<float>(k) / static_cast<float>(moves);
            hooks_.input.sendMove(rt_->input(), {from_.x + (to_.x - from_.x) * f, from_.y + (to_.y - from_.y) * f});
          } else hooks_.input.sendUp(rt_->input());
          return NextFrame::Play;
        }
        break;
      case Kind::Away:
        if (frame_ < frames_) {
          ++frame_;
          return NextFrame::Away;
        }
        break;
      case Kind::Idle: break;
    }
    if (kind_ != Kind::Idle) {
      kind_ = Kind::Idle;
      pause_ = pauseFrames();
    }
    if (pause_ > 0) {
      --pause_;
      return NextFrame::Play;
    }
    if (done_ >= total_) {
      if (held_) {
        trace("monkey up");
        hooks_.input.sendUp(rt_->input());
        held_ = false;
      }
      // Set on the first call after the last event's pause; the + 1 keeps it above zero, so the
      // countdown ends in Done.
      if (settle_ == 0) settle_ = static_cast<int>(kSettle / Runtime::kFrameDuration) + 1;
      if (--settle_ == 0) return NextFrame::Done;
      return NextFrame::Play;
    }
    begin();
    if (kind_ == Kind::Idle) {
      // an event done within its one frame (a press, a move, the back key, a network change)
      pause_ = pauseFrames();
      return NextFrame::Play;
    }
  }
}

}  // namespace dtd
