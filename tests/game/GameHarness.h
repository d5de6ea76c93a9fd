#pragma once

#include <string>

#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "runtime/base/RecordingDevice.h"
#include "runtime/RuntimeHarness.h"

namespace dtd::test {

/// A run of the game's shared pieces (the runtime's components and the game's own) on a recording device, one
/// step a frame; a script's `network` sets the device's reachability.
class GameHarness : public RuntimeHarness {
 public:
  /// Scenes from memory (add them to `scenes` before boot), or from the shipped assets when `sceneDir` is given.
  explicit GameHarness(Registration registration = registerGameComponents, const std::string& sceneDir = "")
      : RuntimeHarness(registration, sceneDir) {}
  /// Scenes from the shipped assets.
  explicit GameHarness(const std::string& sceneDir) : GameHarness(registerGameComponents, sceneDir) {}

  /// The current run's shared game state (a run is prepared if there is none).
  GameManager& game() { return GameManager::Instance(rt ? *rt : prepare()); }

  RecordingDevice device;

 protected:
  DeviceServices& runDevice() override { return device; }
  Script::Hooks scriptHooks() override {
    Script::Hooks h;
    h.setNetwork = [this](Reachability r) { device.network = r; };
    return h;
  }
};

}  // namespace dtd::test
