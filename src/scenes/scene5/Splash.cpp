/*
 * Watches objects for the frame in which their bottom goes under the water, and plays one shared
 * sprite at that spot. awake() and lateUpdate() keep last_ matched to watched by index, and leap()
 * moves the sprite and tweens its scale up and down again.
 */
#include "scenes/scene5/Splash.h"

#include "runtime/objects/Object.h"
#include "runtime/base/Quote.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/objects/StateHash.h"
#include "runtime/run/TweenRequest.h"

namespace dtd {
namespace {

constexpr float kLeap = 0.18f;  // seconds up
constexpr float kFall = 0.3f;   // seconds back down, spreading as it falls

}  // namespace

void Splash::awake() {
  last_.assign(watched.size(), Vec3{});
  // Starting from the real positions keeps an object already under water from splashing on the
  // first frame.
  for (std::size_t i = 0; i < watched.size(); ++i) last_[i] = runtime().find(watched[i]).worldPosition();
}

bool Splash::under(const Vec3& at) const { return at.y - depth < surface && at.x > left && at.x < right; }

void Splash::lateUpdate() {
  for (std::size_t i = 0; i < watched.size(); ++i) {
    const Vec3 at = runtime().find(watched[i]).worldPosition();
    // An object that comes in level from the side, or while rising, fails the last test.
    if (under(at) && !under(last_[i]) && at.y < last_[i].y) leap(at.x);
    last_[i] = at;
  }
}

void Splash::leap(float x) {
  using enum EaseKind;
  Runtime& rt = runtime();
  Object& self = object();
  self.setWorldPosition({x, surface, self.worldPosition().z});
  self.setLocalScale({0.4f, 0, 1});
  TweenRequest(rt, self, TweenChannel::Scale, self).x(1).y(1).time(kLeap).ease(easeOutQuad);
  // begins once the leap has ended, so the two never meet
  TweenRequest(rt, self, TweenChannel::Scale, self).x(1.3f).y(0).time(kFall).delay(kLeap + 0.02f).ease(easeInQuad);
}

void Splash::checkLoad(SceneCheck& check) const {
  for (const std::string& name : watched)
    if (!check.find(name)) check.report(object(), "Splash.watched", "no object " + quote(name));
}

// last_ decides whether the next frame splashes, so it belongs to the state.
void Splash::hashState(StateHash& h) const {
  for (const Vec3& at : last_) feed(h, at);
}

}  // namespace dtd
