#pragma once

#include <string>

#include "game/flow/SceneController.h"
#include "runtime/objects/StepTable.h"

namespace dtd {

/// Delivery and the end screen: the bike rides in, then Replay, Home and Rate bounce in and wait for a tap.
class scene9 final : public NamedSteps<scene9, SceneController> {
 public:
  static constexpr std::string_view kType = "scene9";
  std::string_view typeName() const override { return kType; }
  /// The bike's ride in, the end buttons bouncing in, and Replay, Home and Rate.
  void steps(StepCall& table);
  /// What its steps find: the bike and the rider, the celebration and the three end buttons.
  void names(SceneNames& table) const override;
  void start() override;

  std::string RateLink;  ///< the store listing opened by Rate

 private:
  // Looks only, never timing: as the trike comes to rest the customer opens her door, takes the boxes in and says
  // thanks; then the card pops up and fills its stars, and its stamp comes down. Called last in their steps, so
  // that a piece of the looks gone missing cannot hold the scene up.
  void handOver();
  void showCard();
};

}  // namespace dtd
