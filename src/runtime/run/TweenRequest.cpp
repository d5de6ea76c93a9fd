/*
 * Collects the settings of one tween in args_ through calls that each return the same object, and
 * hands them over once, in the destructor. A request held in a named variable therefore asks for
 * nothing until its scope ends, and the runtime and target must still be alive then.
 */
#include "runtime/run/TweenRequest.h"

#include "runtime/run/Runtime.h"

namespace dtd {

TweenRequest::TweenRequest(Runtime& rt, Object& target, TweenChannel channel, Object& completionTarget)
    : rt_(rt), target_(target) {
  args_.channel = channel;
  args_.completionTarget = &completionTarget;
}

TweenRequest::~TweenRequest() { rt_.tweens().request(target_, args_); }

TweenRequest& TweenRequest::axis(int i, float v) {
  args_.to[i] = v;
  // Bit i marks axis i as given, which tells an explicit 0 from an axis left out: x and z together
  // give 1 | 4 = 5.
  args_.axes = static_cast<unsigned char>(args_.axes | (1 << i));
  return *this;
}

TweenRequest& TweenRequest::position(Vec3 p) {
  args_.position = p;
  args_.hasPosition = true;
  return *this;
}

TweenRequest& TweenRequest::time(float seconds) {
  args_.time = seconds;
  return *this;
}

TweenRequest& TweenRequest::speed(float unitsPerSecond) {
  args_.speed = unitsPerSecond;
  return *this;
}

TweenRequest& TweenRequest::delay(float seconds) {
  args_.delay = seconds;
  return *this;
}

TweenRequest& TweenRequest::ease(EaseKind e) {
  args_.ease = e;
  return *this;
}

TweenRequest& TweenRequest::loop(LoopKind l) {
  args_.loop = l;
  return *this;
}

TweenRequest& TweenRequest::then(std::string_view step) {
  args_.completion = StepName(step);
  return *this;
}

}  // namespace dtd
