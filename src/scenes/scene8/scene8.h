#pragma once

#include <array>
#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Boxing and bike loading: four pizzas each go into a box, the box is closed, rides to the bike and is loaded on.
class scene8 final : public Steps<scene8, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene8";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene8>, 10> kSteps;
  void start() override;

  void itemMove1();
  void pizzaDrag();
  void BoxIndicator();
  void BoxOpen();
  void cameraMove1();
  void BoxDrag();
  void cameraMove2();
  void next();
  void next1();
  void next2();

  std::int32_t counter = 0;  ///< the pizza and box in progress, 1 to 4

  void hashState(StateHash& h) const override { h.i64(counter); }
};

}  // namespace dtd
