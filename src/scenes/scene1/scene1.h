#pragma once

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Mixing the dough: flour, sugar and two eggs are dragged into the mixer, then the mixer is switched on.
class scene1 final : public NamedSteps<scene1, CookingScene> {
 public:
  /// Flour, sugar and the eggs into the mixer, then the mixer's run.
  void steps(StepCall& table);
  /// What its steps find: the bags, the eggs and what they pour into, the buttons and arrows.
  void names(SceneNames& table) const override;
  static constexpr std::string_view kType = "scene1";
  std::string_view typeName() const override { return kType; }
  void start() override;

};

}  // namespace dtd
