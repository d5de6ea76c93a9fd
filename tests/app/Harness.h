#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AllComponents.h"
#include "app/FrameDriver.h"
#include "app/Script.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"
#include "game/flow/GameManager.h"
#include "runtime/RuntimeHarness.h"

namespace dtd::test {

/// A stand-in ads configuration whose events land in the frame after they fall due.
inline SimulatedAdsConfig quickAds(double fullScreenSeconds) {
  SimulatedAdsConfig c;
  c.latency = 0;
  c.fullScreenSeconds = fullScreenSeconds;
  return c;
}

/// A run of the whole game over in-memory or shipped scene data, on a headless device, stepped the way the
/// players' frame loops step it.
class Harness : public RuntimeHarness {
 public:
  /// Scenes from memory (add them to `scenes` before boot).
  Harness() : RuntimeHarness(registerAllComponents) {}
  /// Scenes from the shipped assets.
  explicit Harness(const std::string& sceneDir) : RuntimeHarness(registerAllComponents, sceneDir) {}
  ~Harness() override { endRun(); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  /// Every run made from now on is built with a fresh stand-in ads SDK of this configuration; call it before
  /// prepare() or boot().
  void useAds(SimulatedAdsConfig config) {
    EXPECT_FALSE(rt && !booted()) << "useAds after prepare: the prepared run has no ads SDK";
    adsConfig_ = config;
  }

  /// The current run's shared game state (a run is prepared if there is none).
  GameManager& game() { return GameManager::Instance(rt ? *rt : prepare()); }

  /// One pass of the players' frame loop: the ads SDK's clock moves and its due events land, then the game steps
  /// unless a full-screen ad holds it.
  void frame() override { FrameDriver(*rt, ads.get(), host(), {}).tick(); }

  /// The frame driver's host for this harness: the script's `network` sets the device's reachability.
  FrameDriver::Host host() {
    FrameDriver::Host h;
    h.setNetwork = [this](Reachability r) { device.network = r; };
    return h;
  }

  /// Plays a script to its end through the frame driver; returns its failure, empty when it ran through.
  std::string play(const std::string& text) {
    Script script;
    std::string why;
    if (!Script::parse(text, script, why)) return why;
    FrameDriver driver(*rt, ads.get(), host(), {});
    driver.start(std::move(script));
    driver.run();
    return driver.failure();
  }

  HeadlessDevice device;
  std::unique_ptr<SimulatedAds> ads;  ///< the current run's stand-in ads SDK, if useAds() was called

 protected:
  DeviceServices& runDevice() override { return device; }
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
