/*
 * Aims and stretches an arm so that its end meets the rack it carries, then eases it back to rest.
 * awake() stores the resting pose, carry() and letGo() switch between the two modes, and
 * lateUpdate() writes the pose for the current one. A carried rack takes precedence over the swing
 * back; with neither, the arm is left alone.
 */
#include "scenes/scene5/CraneArm.h"

#include <algorithm>
#include <cmath>

#include "runtime/tween/Ease.h"
#include "runtime/objects/Object.h"
#include "runtime/base/PortableMath.h"
#include "runtime/run/Runtime.h"
#include "runtime/objects/StateHash.h"

namespace dtd {
namespace {

// The turn from a to b the short way round, in degrees.
float turn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  // fmod leaves d between -360 and 360, so one correction is enough: from 350 to 10 gives -340,
  // then 20.
  if (d > 180) d -= 360;
  else if (d < -180) d += 360;
  return d;
}

}  // namespace

void CraneArm::awake() {
  restAngle_ = object().localEuler().z;
  restScale_ = object().localScale().x;
}

void CraneArm::carry(Object& rack) {
  load_ = &rack;
  back_ = -1;
}

void CraneArm::letGo() {
  // Without a load there is nothing to release, so a repeated call does not restart the swing
  // back.
  if (!load_.get()) return;
  load_ = nullptr;
  fromAngle_ = object().localEuler().z;
  fromScale_ = object().localScale().x;
  back_ = 0;
}

void CraneArm::lateUpdate() {
  Object& arm = object();
  Vec3 euler = arm.localEuler();
  Vec3 scale = arm.localScale();
  if (const Object* rack = load_.get()) {
    // the hook as the arm's parent sees it: the arm points at it and is as long as the way there
    const Vec3 pivot = arm.worldPosition();
    const Vec3 hook = rack->worldPosition();
    const float dx = hook.x - pivot.x, dy = hook.y - pivot.y;
    const float parentAngle = arm.parent() ? arm.parent()->worldEuler().z : 0;
    // The world angle less the parent's: a hook straight below, at -90, under a parent at -162
    // gives a local 72.
    euler.z = portable::atan2Degrees(dy, dx) - parentAngle;
    scale.x = std::sqrt(dx * dx + dy * dy) / reach;
  } else if (back_ >= 0) {
    back_ += static_cast<float>(runtime().frameDuration());
    // A backTime of 0 goes to rest in one frame rather than dividing by zero.
    const float t = backTime > 0 ? std::min(back_ / backTime, 1.0f) : 1.0f;
    const float f = ease(EaseKind::easeOutQuad, t);
    euler.z = fromAngle_ + turn(fromAngle_, restAngle_) * f;
    scale.x = fromScale_ + (restScale_ - fromScale_) * f;
    if (t >= 1) back_ = -1;
  } else {
    return;
  }
  arm.setLocalEuler(euler);
  arm.setLocalScale(scale);
}

void CraneArm::hashState(StateHash& h) const {
  h.object(load_);
  h.f32(restAngle_);
  h.f32(restScale_);
  h.f32(fromAngle_);
  h.f32(fromScale_);
  h.f32(back_);
}

}  // namespace dtd
