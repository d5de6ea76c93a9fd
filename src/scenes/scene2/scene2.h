#pragma once

#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Dividing and rolling the dough: the bowl is poured into the dough machine, the handle turns out four portions
/// onto the belt, and the rolling press flattens each piece into a base.
class scene2 final : public NamedSteps<scene2, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene2";
  std::string_view typeName() const override { return kType; }
  /// The dough poured into the machine, each portion onto the belt and under the rolling press.
  void steps(StepCall& table);
  /// What its steps find: the bowl, the machine's portions, the belt's pieces and the press.
  void names(SceneNames& table) const override;
  void start() override;

  std::int32_t counter = 0;  ///< the piece at the press, 1 to 4; 0 before the first

  void hashState(StateHash& h) const override { h.i64(counter); }

 private:
  void growPortion(int i, float doughLeft, std::string_view then);
  void portionToExit(int i, std::string_view then);
  void pieceOnBelt(int i, float x, std::string_view then);
};

}  // namespace dtd
