#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace dtd {

/// How the simulated ads SDK behaves: which loads fill, how long things take.
struct SimulatedAdsConfig {
  /// Which loads succeed.
  enum class Fill { Ok, Fail, EveryNth };

  Fill fill = Fill::Ok;
  int failEvery = 0;             ///< with Fill::EveryNth: the Nth, 2Nth, ... load of the run fails
  double latency = 0.5;          ///< seconds of the SDK's clock from initialise or load to its event
  double fullScreenSeconds = 5;  ///< how long a full-screen ad stays up before it closes itself
  bool rewardedClosedEarly = false;  ///< rewarded ads are closed at the end without earning the reward
};

/// Parses "ok", "fail" or "every:N" (N ≥ 1) into out's fill; false with a reason when it is none of them.
bool parseAdsFill(std::string_view text, SimulatedAdsConfig& out, std::string& why);

/// Reads {"fill": "every:3", "latency": 0.5, "fullScreenSeconds": 5, "rewardedClosedEarly": false}, every key
/// optional; false with a reason on an unknown key or a value of the wrong shape, and out is unchanged.
bool readSimulatedAdsConfig(const nlohmann::json& settings, SimulatedAdsConfig& out, std::string& why);

}  // namespace dtd
