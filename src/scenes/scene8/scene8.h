#pragma once

#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Boxing and bike loading: four pizzas each go into a box, the box is closed, rides to the bike and is loaded on.
class scene8 final : public NamedSteps<scene8, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene8";
  std::string_view typeName() const override { return kType; }
  /// Each pizza into its box, the box closed, carried to the bike and loaded.
  void steps(StepCall& table);
  /// What its steps find: the pizzas, the open and closed boxes, the arrows and the bike.
  void names(SceneNames& table) const override;
  void start() override;

  std::int32_t counter = 0;  ///< the pizza and box in progress, 1 to 4

  void hashState(StateHash& h) const override { h.i64(counter); }

 private:
  // Looks only, never timing: the lid swings shut over the pizza as the box is tapped, and each loaded box drops
  // onto the stack on the trike's bed, whose count goes up. Called last in their steps, so that a piece of the
  // looks gone missing cannot hold the scene up.
  void closeLid();
  void stackBox();
};

}  // namespace dtd
