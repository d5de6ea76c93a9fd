#pragma once

#include "game/flow/TwoStationBelt.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// The sauce and cheese line: four pizzas ride the belt past the sauce station and the cheese station.
class scene4 final : public NamedSteps<scene4, TwoStationBelt> {
 public:
  static constexpr std::string_view kType = "scene4";
  scene4();
  std::string_view typeName() const override { return kType; }
  /// The two stations' work: sauce from the can ("kan1"), then cheese from the block ("cb").
  void steps(StepCall& table);
  /// What the stations' steps find beside the belt's: the can, the sauce layers, the block and the cheese pieces.
  void names(SceneNames& table) const override;
  void start() override;

  float ccb1 = 0;  ///< cheese used so far; the block is scaled to 1 - ccb1

  void hashState(StateHash& h) const override {
    TwoStationBelt::hashState(h);
    h.f32(ccb1);
  }

 protected:
  void pizzaCounted() override;
  void leavingFirst() override;
  void leavingSecond() override;
};

}  // namespace dtd
