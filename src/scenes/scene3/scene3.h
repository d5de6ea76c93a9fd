#pragma once

#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Plating the dough: four doughs come along the belt; each gets a plate on the serving spot, goes onto it,
/// and the loaded plate rides off.
class scene3 final : public NamedSteps<scene3, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene3";
  std::string_view typeName() const override { return kType; }
  /// A plate rides in, the dough is dragged onto it and the plate rides off, four times.
  void steps(StepCall& table);
  /// What its steps find: the four doughs, plates and placed plates with their arrows.
  void names(SceneNames& table) const override;
  void start() override;

  std::int32_t counter = 0;  ///< the dough and plate in progress, 1 to 4; 5 when all are done

  void hashState(StateHash& h) const override { h.i64(counter); }
};

}  // namespace dtd
