#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/BuildIndex.h"
#include "game/flow/CookingScene.h"
#include "game/flow/LoadingScene.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/scene/SceneLoader.h"
#include "runtime/scene/ScenePlaces.h"
#include "scenes/SceneHarness.h"

namespace dtd::test {

/// The build indices a player's taps ask for from a shipped scene on, in order, as the scene data gives them: a tap
/// on `button` in the start scene, then on each cooking scene's Next (where it leads is `CookingScene::wayOf`), the
/// loading screen opening what a selector stored last (the menu when none did), until a scene that is neither: the
/// menu and the end screen, whose ways on are their own code's. So adding a scene changes the route only through
/// the data that leads into it.
inline std::vector<int> routeFrom(int start, std::string_view button = "next") {
  SceneHarness h;
  Runtime& rt = h.prepare();
  const FileSceneLibrary lib(DTD_ASSET_DIR "/scenes");
  const std::vector<std::unique_ptr<Object>> noSurvivors;
  std::vector<int> loads;
  int stored = build::kMainMenu;  // what the loading screen opens before any selector stored a choice
  constexpr int kLongest = 100;   // scenes on one route; the game's has a dozen
  for (int index = start, scenes = 0; index >= 0; ++scenes) {
    if (scenes == kLongest) {
      ADD_FAILURE() << "the route from " << start << " goes round in a circle: " << ::testing::PrintToString(loads);
      break;
    }
    std::string file, text, why;
    if (!lib.read(index, file, text, why)) {
      ADD_FAILURE() << "the route reaches build index " << index << ", which has no scene data " << why;
      break;
    }
    LoadedScene scene = buildScene(rt, h.registry, file, text);
    if (!scene.error.empty()) {
      ADD_FAILURE() << scene.error;
      break;
    }
    const ScenePlaces places(file, text, scene.objects, scene.places);
    const SceneCheck check(places, index, lib, noSurvivors, scene.objects);
    const CookingScene* cooking = nullptr;
    bool loadingScreen = false;
    for (const auto& o : scene.objects) {
      if (const auto* c = o->get<CookingScene>()) cooking = c;
      loadingScreen = loadingScreen || o->get<LoadingScene>();
    }
    if (loadingScreen) {
      index = stored;
      loads.push_back(index);
    } else if (cooking) {
      const TapWay way = cooking->wayOf(check, button);
      loads.insert(loads.end(), way.loads.begin(), way.loads.end());
      if (way.stores >= 0) stored = way.stores;
      index = way.leadsTo();
      button = "next";
    } else {
      break;
    }
  }
  return loads;
}

}  // namespace dtd::test
