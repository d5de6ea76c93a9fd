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
};

}  // namespace dtd
