#pragma once

#include <functional>

#include "runtime/tween/Ease.h"
#include "runtime/objects/ObjectHandle.h"
#include "runtime/base/StepName.h"
#include "runtime/base/Vec.h"

namespace dtd {

class Object;

/// What a tween animates: world position, world Euler angles (degrees), local scale, or on x the alpha of the
/// object's sprite and label (a fade).
enum class TweenChannel : unsigned char { Move, Rotate, Scale, Fade };

/// none: once; loop: jump back to the start and run again; pingPong: run back and forth. Both repeat for ever.
enum class LoopKind : unsigned char { none, loop, pingPong };

/// One tween request as given: which axes, how long, how it eases, what runs when it completes.
struct TweenArgs {
  TweenChannel channel = TweenChannel::Move;
  Vec3 to{};                    ///< end values of the axes flagged in `axes`
  unsigned char axes = 0;       ///< bit 0 x, bit 1 y, bit 2 z
  Vec3 position{};              ///< move only: a whole end position, the given axes override it
  bool hasPosition = false;
  float time = 1;               ///< duration in seconds unless speed is given
  float speed = 0;              ///< units per second; 0 when not given
  float delay = 0;              ///< seconds before each cycle
  EaseKind ease = EaseKind::easeOutExpo;
  LoopKind loop = LoopKind::none;
  StepName completion{};        ///< step run after every cycle; empty for none
  ObjectHandle completionTarget{};  ///< whose components receive the completion step

  friend bool operator==(const TweenArgs&, const TweenArgs&) = default;
};

/// A running tween: where it stands, and what the step loop reads every frame. Plain data advanced by the tween
/// system; the request it came from is kept aside (`TweenSystem::argsOf`), read only as a tween begins and ends a leg.
struct Tween {
  // careful: the step loop walks every tween each frame; keep this within one cache line's size and leave the
  // request out of it
  ObjectHandle target;
  Vec3 from{}, to{};          ///< fixed when the tween begins
  double elapsed = 0;         ///< into the current leg
  double wait = 0;            ///< delay still to wait before the current leg
  float duration = 0;         ///< fixed when the tween begins; a float as every duration is worked out in floats
  unsigned char ease = 0;     ///< the ease (`EaseKind` numbering), fixed when the tween begins
  TweenChannel channel = TweenChannel::Move;
  LoopKind loop = LoopKind::none;
  unsigned char written : 3 = 0;  ///< axes the tween writes (bit 0 x, 1 y, 2 z)
  bool watchesTarget : 1 = false; ///< has a completion target, which must still be there
  bool begun : 1 = false;
  bool backwards : 1 = false;     ///< pingPong's return leg
  bool paused : 1 = false;
  bool dead : 1 = false;
};

}  // namespace dtd

namespace dtd {

/// A running tween of a user-interface image's fill amount, with a callback when it completes.
struct FillTween {
  ObjectHandle target;  ///< carries the UiImage
  float from = 0, to = 0;    ///< from is read when the tween begins
  double duration = 0, elapsed = 0;
  EaseCurve curve = nullptr;
  std::function<void()> done;
  bool begun = false;
  bool dead = false;
  long long bornFrame = 0;
};

}  // namespace dtd
