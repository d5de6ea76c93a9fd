#pragma once

#include <array>
#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Vegetable washing: the crane carries the three racks, one tap each, into the tub of water.
class scene5 final : public Steps<scene5, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene5";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene5>, 27> kSteps;
  void start() override;

  void step();
  void rack1True();
  void rack1Btn();
  void step1();
  void step2();
  void step3();
  void rack2True();
  void rack2Btn();
  void step4();
  void step5();
  void step6();
  void rack3True();
  void rack3Btn();
  void step7();
  void step8();
  void step9();
  void step10();
  void step11();
  void step12();
  void step13();
  /// While a rack hangs on the arm: it is drawn in front of the tub.
  void backOrder();
  /// Once a rack is put in: the tub's front and water are drawn over it.
  void setOrder();
  /// The racks already in the tub go behind the next one.
  void rack1Order();
  void rack2Order();
  void rack3Order();
  /// The closing routine; it also brings in the "tomato" button, the way into the tomato variant of scene 6.
  void next();

 private:
  using CookingScene::setOrder;
  void sendBack(std::string_view rack, std::string_view second, std::string_view pieces);
};

}  // namespace dtd
