#pragma once

#include <array>
#include <cstdint>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Dividing and rolling the dough: the bowl is poured into the dough machine, the handle turns out four portions
/// onto the belt, and the rolling press flattens each piece into a base.
class scene2 final : public Steps<scene2, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene2";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene2>, 29> kSteps;
  void start() override;

  void step();
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
  void handle();
  void step6();
  void step7();
  void step8();
  void step9();
  void step10();
  void step11();
  void step12();
  void step13();
  void step14();
  void step15();
  void step16();
  void step17();
  void step18();
  void step19();
  void rollerBtn();
  void step21();
  void step22();
  void step23();
  void step24();
  void step25();
  void step26();
  void next();

  std::int32_t counter = 0;  ///< the piece at the press, 1 to 4; 0 before the first

  void hashState(StateHash& h) const override { h.i64(counter); }

 private:
  void growPortion(int i, float doughLeft, std::string_view then);
  void portionToExit(int i, std::string_view then);
  void pieceOnBelt(int i, float x, std::string_view then);
};

}  // namespace dtd
