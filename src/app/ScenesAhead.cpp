/*
 * Works out which scenes a run may load next and builds the first draw list of each. draw() takes
 * the indices from likely(), boots each in a temporary Runtime and hands over the one shared
 * list_, rebuilt for every scene.
 */
#include "app/ScenesAhead.h"

#include <algorithm>

#include "game/flow/BuildIndex.h"
#include "game/flow/CookingScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd {

ScenesAhead::ScenesAhead(const SceneLibrary& scenes, const ComponentRegistry& registry)
    : scenes_(scenes), registry_(registry) {}

std::vector<int> ScenesAhead::likely(Runtime& rt) const {
  std::vector<int> out;
  // Skips negative indices, the scene now playing and repeats, so the order of the calls ranks the
  // guesses.
  const auto add = [&](int index) {
    if (index >= 0 && index != rt.buildIndex() && std::find(out.begin(), out.end(), index) == out.end())
      out.push_back(index);
  };
  const CookingScene* controller = nullptr;
  for (const Object* o : rt.hierarchy()) {
    // careful: a look must not make the run's GameManager, which would change the run's state hash
    if (o->get<LoadingScene>()) {
      const GameManager* g = rt.run().find<GameManager>();
      add(g ? g->sceneNumber : GameManager{}.sceneNumber);
    }
    if (!controller) controller = o->get<CookingScene>();
  }
  if (controller && out.empty()) {
    const TapWay way = controller->wayOf([&rt](std::string_view name) { return rt.tryFind(name); }, "next");
    add(way.leadsTo());
    if (way.leadsTo() == build::kLoadingScreen) add(way.stores);
  }
  if (out.empty()) add(rt.buildIndex() + 1);
  // The last scene's index plus one is dropped here, so the result can be empty.
  std::erase_if(out, [this](int index) { return !scenes_.has(index); });
  return out;
}

void ScenesAhead::draw(Runtime& rt, const std::function<void(const DrawList&)>& each) {
  for (const int index : likely(rt)) {
    // Runs without audio or ads, on this object's own device.
    Runtime apart(RuntimeDef{scenes_, registry_, device_, nullptr, nullptr, 1});
    if (!apart.boot(index)) continue;
    // Overwrites the previous scene's list, so a callback must finish with it before returning.
    list_.build(apart);
    each(list_);
  }
}

}  // namespace dtd
