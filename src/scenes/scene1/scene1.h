#pragma once

#include "game/flow/CookingScene.h"

namespace dtd {

/// Mixing the dough: flour, sugar and two eggs are dragged into the mixer, then the mixer is switched on.
class scene1 final : public CookingScene {
 public:
  static constexpr std::string_view kType = "scene1";
  std::string_view typeName() const override { return kType; }
  bool runStep(std::string_view name) override;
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
