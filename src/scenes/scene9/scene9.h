#pragma once

#include <array>
#include <string>

#include "game/flow/SceneController.h"
#include "runtime/StepTable.h"

namespace dtd {

/// Delivery and the end screen: the bike rides in, then Replay, Home and Rate bounce in and wait for a tap.
class scene9 final : public Steps<scene9, SceneController> {
 public:
  static constexpr std::string_view kType = "scene9";
  std::string_view typeName() const override { return kType; }
  /// The steps it runs by name.
  static const std::array<StepEntry<scene9>, 11> kSteps;
  void start() override;

  void step();
  void pause();
  void next();
  void next11();
  void particles();
  void move2();
  void move3();
  void ssf();
  void replay();
  void home();
  void rateUs();

  std::string RateLink;  ///< the store listing opened by Rate
};

}  // namespace dtd
