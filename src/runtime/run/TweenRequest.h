#pragma once

#include <string_view>

#include "runtime/tween/Tween.h"

namespace dtd {

class Object;
class Runtime;

/// A tween request written as a chain: move("flourT").x(-7).time(0.5).ease(linear).then("step");
/// It is handed to the tween facility when the statement ends.
class TweenRequest {
 public:
  TweenRequest(Runtime& rt, Object& target, TweenChannel channel, Object& completionTarget);
  ~TweenRequest();
  TweenRequest(const TweenRequest&) = delete;
  TweenRequest& operator=(const TweenRequest&) = delete;

  TweenRequest& x(float v) { return axis(0, v); }
  TweenRequest& y(float v) { return axis(1, v); }
  TweenRequest& z(float v) { return axis(2, v); }
  /// Fade only: the alpha it ends at.
  TweenRequest& alpha(float v) { return axis(0, v); }
  /// Move only: a whole end position; x, y or z given as well override it.
  TweenRequest& position(Vec3 p);
  TweenRequest& time(float seconds);
  /// Units per second instead of a time; the duration follows from the distance when the tween begins.
  TweenRequest& speed(float unitsPerSecond);
  TweenRequest& delay(float seconds);
  TweenRequest& ease(EaseKind e);
  TweenRequest& loop(LoopKind l);
  /// The step run on the controller after every cycle.
  TweenRequest& then(std::string_view step);

 private:
  TweenRequest& axis(int i, float v);

  Runtime& rt_;
  Object& target_;
  TweenArgs args_;
};

}  // namespace dtd
