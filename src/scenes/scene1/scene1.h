#pragma once

#include <array>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Mixing the dough: flour, sugar and two eggs are dragged into the mixer, then the mixer is switched on.
class scene1 final : public Steps<scene1, CookingScene> {
 public:
  /// The steps it runs by name.
  static const std::array<StepEntry<scene1>, 22> kSteps;
  static constexpr std::string_view kType = "scene1";
  std::string_view typeName() const override { return kType; }
  void start() override;

  void flourTrue();
  void flourT();
  void step();
  void step1();
  void step2();
  void step3();
  void step4();
  void sugarTrue();
  void sugarT();
  void step5();
  void step6();
  void step7();
  void step8();
  void step9();
  void step10();
  void step12();
  void step15();
  void step17();
  void step20();
  void machineBtn();
  void step21();
  void next();
};

}  // namespace dtd
