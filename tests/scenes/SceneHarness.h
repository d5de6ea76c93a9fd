#pragma once

#include <string>

#include "game/GameHarness.h"
#include "scenes/AllComponents.h"

namespace dtd::test {

/// A run of the whole game's scenes, without the players around them: the game harness with every scene's
/// components.
class SceneHarness : public GameHarness {
 public:
  /// Scenes from memory (add them to `scenes` before boot).
  SceneHarness() : GameHarness(registerAllComponents) {}
  /// Scenes from the shipped assets.
  explicit SceneHarness(const std::string& sceneDir) : GameHarness(registerAllComponents, sceneDir) {}
};

}  // namespace dtd::test
