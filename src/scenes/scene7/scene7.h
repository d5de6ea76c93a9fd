#pragma once

#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// The baking line: six raw pizzas go into the oven one by one, then the six baked ones onto the outgoing belt.
class scene7 final : public NamedSteps<scene7, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene7";
  std::string_view typeName() const override { return kType; }
  /// Each pizza into the oven and, baked, onto the outgoing belt.
  void steps(StepCall& table);
  /// What its steps find: the six pizzas in each of their looks, their arrows and the two belts.
  void names(SceneNames& table) const override;
  void start() override;

  std::int32_t counter = 0;  ///< the pizza in progress, 1 to 6 in each phase; 7 ends a phase

  void hashState(StateHash& h) const override { h.i64(counter); }

 private:
  // The bake's looks, never its timing: the decks glow up while the camera turns to them, so that the raw pizzas
  // become baked ones under the glow; then the glow dies down and steam rises from the decks. Called last in their
  // steps, so that a piece of the looks gone missing cannot hold the scene up.
  void heatUp();
  void letOutTheHeat();
};

}  // namespace dtd
