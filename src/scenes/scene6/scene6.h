#pragma once

#include <string_view>

#include "game/flow/TwoStationBelt.h"
#include "runtime/objects/StepTable.h"
#include "scenes/scene6/ToppingNames.h"

namespace dtd {

/// Toppings: three bowls are tipped into the two hoppers, then four pizzas ride past the two dispensers.
class scene6 : public NamedSteps<scene6, TwoStationBelt> {
 public:
  static constexpr std::string_view kType = "scene6";
  scene6();
  std::string_view typeName() const override { return kType; }
  /// The bowls tipped into the hoppers (step…step19), then the two dispensers' work on each pizza.
  void steps(StepCall& table);
  /// What its steps find beside the belt's: the bowls, their pieces, the toppings dropped and the hoppers' arrows.
  void names(SceneNames& table) const override;
  void start() override;

 protected:
  explicit scene6(const ToppingNames& names);
  /// Makes a bowl draggable with this scene's drag class.
  virtual void attachDrag(std::string_view bowl);
  /// The names of this scene's drag class.
  virtual void dragNames(SceneNames& table) const;

 private:
  void pour(std::string_view pieces, float x, float y);
  const ToppingNames& names_;
};

}  // namespace dtd
