#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "runtime/objects/StateHash.h"
#include "runtime/objects/StepTable.h"
#include "services/ads/RewardedAd.h"

namespace dtd {

/// Loads and shows one rewarded ad of its own, without the ad manager, and logs which kind of scene granted the
/// reward. Only the first one in a run loads: the ad and the flag belong to the run, and nothing reloads the ad.
class RewardedVideo final : public NamedSteps<RewardedVideo> {
 public:
  /// CreateAndLoadRewardedAd and ShowRewardedAd, for buttons and the delayed load.
  void steps(StepCall& table);
  /// Which kind of scene an instance sits in.
  enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };
  static constexpr std::string_view kType = "RewardedVideo";  ///< its name in scene data

  std::string_view typeName() const override { return kType; }
  /// The first instance of the run copies its unit and loads the ad after 1 s.
  void start() override;

  /// What every RewardedVideo of a run shares.
  struct OfRun {
    std::string RewardedInterstitialFinal;   ///< the unit chosen when the first instance started
    std::string adUnitId;                    ///< the unit of the last load
    std::unique_ptr<RewardedAd> rewardedAd;  ///< the ad, for the whole run
    bool FirstTimeFlag = false;              ///< a load has been started in this run
    /// Feeds the units, whether there is an ad, and the flag.
    void hashState(StateHash& h) const {
      h.text(RewardedInterstitialFinal);
      h.text(adUnitId);
      h.boolean(static_cast<bool>(rewardedAd));
      h.boolean(FirstTimeFlag);
    }
  };
  /// The run's shared rewarded-video state.
  static OfRun& ofRun(Runtime& rt);

  /// Setting: the rewarded unit; our test rewarded unit by default. Only the run's first instance uses it.
  std::string PrimaryRewardedVideoID = "dtd-test-rewarded-0001";
  ActiveScene activeScene = ActiveScene::MainMenu;  ///< setting: names the reward's log line
};

/// Reads an ActiveScene from scene data: 0 to 3, or "MainMenu", "Selection", "Level", "Gameplay".
void from_json(const nlohmann::json& j, RewardedVideo::ActiveScene& scene);

}  // namespace dtd
