#pragma once

#include <array>
#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// The baking line: six raw pizzas go into the oven one by one, then the six baked ones onto the outgoing belt.
class scene7 final : public Steps<scene7, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene7";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene7>, 8> kSteps;
  void start() override;

  void itemMove1();
  void cameraMove();
  void cameraMove2();
  void spriteChange();
  void doughDrag();
  void plateMove1();
  void next();
  void next1();

  std::int32_t counter = 0;  ///< the pizza in progress, 1 to 6 in each phase; 7 ends a phase

  void hashState(StateHash& h) const override { h.i64(counter); }
};

}  // namespace dtd
