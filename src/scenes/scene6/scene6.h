#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/flow/CookingScene.h"
#include "runtime/StepTable.h"
#include "scenes/scene6/ToppingNames.h"

namespace dtd {

/// Toppings: three bowls are tipped into the two hoppers, then four pizzas ride past the two dispensers.
class scene6 : public Steps<scene6, CookingScene> {
 public:
  static constexpr std::string_view kType = "scene6";
  scene6();
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene6>, 36> kSteps;
  void start() override;

  void step();
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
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
  void pizzaMove1();
  void stepp1();
  void handle1();
  void stepp2();
  void stepp3();
  void stepp4();
  void handle2();
  void stepp5();
  void stepp6();
  void stepp7();
  void stepp8();
  void btnTrue();
  void next();
  void next1();

  std::int32_t counter = 0;  ///< the pizza in progress, 1 to 4; 0 before the first
  std::int32_t mk1 = 2;      ///< first topping piece of the current pizza, 2 * counter - 1
  std::int32_t mk2 = 2;      ///< second topping piece, 2 * counter

  void hashState(StateHash& h) const override {
    h.i64(counter);
    h.i64(mk1);
    h.i64(mk2);
  }

 protected:
  explicit scene6(const ToppingNames& names) : names_(names) {}
  /// Makes a bowl draggable with this scene's drag class.
  virtual void attachDrag(std::string_view bowl);

 private:
  void pour(std::string_view pieces, float x, float y);
  const ToppingNames& names_;
};

}  // namespace dtd
