#pragma once

#include <array>
#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// The sauce and cheese line: four pizzas ride the belt past the sauce station and the cheese station.
class scene4 final : public Steps<scene4, CookingScene> {
 public:
  /// The steps it runs by name.
  static const std::array<StepEntry<scene4>, 14> kSteps;
  static constexpr std::string_view kType = "scene4";
  std::string_view typeName() const override { return kType; }
  void start() override;

  void pizzaMove1();
  void step1();
  void handle1();
  void step2();
  void step3();
  void step4();
  void handle2();
  void step5();
  void step6();
  void step7();
  void step8();
  void btnTrue();
  void next();
  void next2();

  std::int32_t counter = 0;  ///< the pizza in progress, 1 to 4
  std::int32_t mk1 = 2;      ///< first cheese piece of the current pizza
  std::int32_t mk2 = 2;      ///< second cheese piece
  float ccb1 = 0;            ///< cheese used so far; the block is scaled to 1 - ccb1

  void hashState(StateHash& h) const override {
    h.i64(counter);
    h.i64(mk1);
    h.i64(mk2);
    h.f32(ccb1);
  }
};

}  // namespace dtd
