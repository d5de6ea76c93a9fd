#pragma once

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Vegetable washing: the crane carries the three racks, one tap each, into the tub of water.
class scene5 final : public NamedSteps<scene5, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene5";
  std::string_view typeName() const override { return kType; }
  /// Each rack tapped, carried into the tub and drawn in its order there.
  void steps(StepCall& table);
  /// What its steps find: the crane, the racks with their vegetables, the tub and the tomato button.
  void names(SceneNames& table) const override;
  void start() override;

 private:
  using CookingScene::setOrder;
  /// The arm's end follows the rack from now on, as it is lowered into the tub too.
  void carry(std::string_view rack);
  /// The rack is in the tub: the arm swings back.
  void letGo();
  void sendBack(std::string_view rack, std::string_view second, std::string_view pieces);
};

}  // namespace dtd
