#pragma once

#include <array>
#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Plating the dough: four doughs come along the belt; each gets a plate on the serving spot, goes onto it,
/// and the loaded plate rides off.
class scene3 final : public Steps<scene3, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene3";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene3>, 6> kSteps;
  void start() override;

  void itemMove1();
  void cameraMove();
  void doughDrag();
  void plateMove1();
  void next();
  void next1();

  std::int32_t counter = 0;  ///< the dough and plate in progress, 1 to 4; 5 when all are done

  void hashState(StateHash& h) const override { h.i64(counter); }
};

}  // namespace dtd
