#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/FrameDriver.h"
#include "backends/ads/SimulatedAds.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {

/// A stand-in ads configuration whose events land in the frame after they fall due.
inline SimulatedAdsConfig quickAds(double fullScreenSeconds) {
  SimulatedAdsConfig c;
  c.latency = 0;
  c.fullScreenSeconds = fullScreenSeconds;
  return c;
}

/// A run of the whole game over in-memory or shipped scene data, stepped the way the players' frame loops step it
/// (a script's input before each pass, as the driver feeds it), with the stand-in ads SDK when asked for.
class Harness : public SceneHarness {
 public:
  /// Scenes from memory (add them to `scenes` before boot).
  Harness() = default;
  /// Scenes from the shipped assets.
  explicit Harness(const std::string& sceneDir) : SceneHarness(sceneDir) {}
  ~Harness() override { endRun(); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  /// Every run made from now on is built with a fresh stand-in ads SDK of this configuration; call it before
  /// prepare() or boot().
  void useAds(SimulatedAdsConfig config) {
    EXPECT_FALSE(rt && !booted()) << "useAds after prepare: the prepared run has no ads SDK";
    adsConfig_ = config;
  }

  /// One pass of the players' frame loop: the ads SDK's clock moves and its due events land, then the game steps
  /// unless a full-screen ad holds it.
  void frame() override { FrameDriver(*rt, ads.get(), host(), {}).tick(); }

  /// The frame driver's host for this harness: the script's `network` sets the device's reachability.
  FrameDriver::Host host() {
    FrameDriver::Host h;
    h.setNetwork = [this](Reachability r) { device.network = r; };
    return h;
  }

  std::unique_ptr<SimulatedAds> ads;  ///< the current run's stand-in ads SDK, if useAds() was called

 protected:
  AdsSdk* makeAds() override {
    if (adsConfig_) ads = std::make_unique<SimulatedAds>(*adsConfig_);
    return ads.get();
  }
  void runMade() override {
    if (ads) ads->attach(*rt);
  }
  // careful: the SDK serves the runtime until it is detached, and the runtime points at the SDK until it ends
  void endRun() override {
    if (ads) ads->detach();
    rt.reset();
    ads.reset();
  }

 private:
  std::optional<SimulatedAdsConfig> adsConfig_;
};

}  // namespace dtd::test
