#pragma once

#include <string>
#include <string_view>

#include "runtime/objects/StepTable.h"
#include "runtime/objects/StateHash.h"
#include "runtime/run/Wait.h"

namespace dtd {

/// A one-off turn asked for by slideEffect(): 0.5 s later the object turns about one axis to an angle, and
/// the component removes itself `time` seconds after that. Nothing in the game calls it.
class SlideEffect final : public NamedSteps<SlideEffect> {
 public:
  /// The turn's completion, `rotateDone`.
  void steps(StepCall& table);
  static constexpr std::string_view kType = "SlideEffect";
  std::string_view typeName() const override { return kType; }
  void update() override;
  void hashState(StateHash& h) const override {
    wait_.hashState(h);
    h.boolean(turned_);
  }

  /// Stores the arguments and begins the turn's routine; isSlideEffectDone is false until the turn completes.
  void slideEffect(float toAngle, float seconds, float degreesPerSecond, std::string_view onAxis);

  float angle = 0;
  float time = 0;   ///< seconds from the turn's start to the component's removal
  float speed = 0;  ///< degrees per second; it sets the turn's duration
  std::string axis; ///< "x", "y" or "z"
  /// Whether no turn is under way, for every SlideEffect of the run at once.
  static bool& isSlideEffectDone(Runtime& rt);

 private:
  void turn();

  Wait wait_;  ///< before the turn, then from the turn to the removal
  bool turned_ = false;
};

}  // namespace dtd
