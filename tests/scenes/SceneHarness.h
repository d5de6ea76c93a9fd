#pragma once

#include <string>

#include "game/GameHarness.h"
#include "scenes/SceneRegistrations.h"

namespace dtd::test {

/// Registers what every scene data file may name: the runtime's components, the game's and each scene's.
inline void registerSceneComponents(ComponentRegistry& r) {
  registerGameComponents(r);
  registerScenes(r);
}

/// A run of the whole game's scenes, without the players around them: the game harness with every scene's
/// components.
class SceneHarness : public GameHarness {
 public:
  /// Scenes from memory (add them to `scenes` before boot).
  SceneHarness() : GameHarness(registerSceneComponents) {}
  /// Scenes from the shipped assets.
  explicit SceneHarness(const std::string& sceneDir) : GameHarness(registerSceneComponents, sceneDir) {}
};

}  // namespace dtd::test
