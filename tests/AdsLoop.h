#pragma once

#include <cmath>

#include "Harness.h"
#include "backends/ads/SimulatedAds.h"

namespace dtd::test {

/// The stand-in ads SDK installed on a harness's runtime, stepped the way the players' frame loops step it.
class AdsLoop {
 public:
  AdsLoop(Harness& h, SimulatedAdsConfig config) : sdk(*h.rt, config), driver_(*h.rt, &sdk, h.host(), {}) {
    AdsSdk::install(&sdk);
  }
  ~AdsLoop() { AdsSdk::install(nullptr); }
  AdsLoop(const AdsLoop&) = delete;
  AdsLoop& operator=(const AdsLoop&) = delete;

  /// Whole frames for the given seconds through the frame driver: the SDK's clock moves, its due events land, and
  /// the game steps unless a full-screen ad holds it.
  void run(double seconds) {
    for (long long i = std::llround(seconds / Runtime::kFrameDuration); i > 0; --i) driver_.tick();
  }

  SimulatedAds sdk;

 private:
  FrameDriver driver_;
};

/// A configuration whose events land in the frame after they fall due.
inline SimulatedAdsConfig quickAds(double fullScreenSeconds) {
  SimulatedAdsConfig c;
  c.latency = 0;
  c.fullScreenSeconds = fullScreenSeconds;
  return c;
}

}  // namespace dtd::test
