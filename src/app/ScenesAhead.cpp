#include "app/ScenesAhead.h"

#include <algorithm>

#include "game/flow/BuildIndex.h"
#include "game/flow/CookingScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/NextScene.h"
#include "runtime/components/Button.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd {

ScenesAhead::ScenesAhead(const SceneLibrary& scenes, const ComponentRegistry& registry)
    : scenes_(scenes), registry_(registry) {}

std::vector<int> ScenesAhead::likely(Runtime& rt) const {
  std::vector<int> out;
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
    // the Next button's bindings in order, the last load asked for being the one made
    int loads = controller->nextScene, stores = -1;
    if (const Object* next = rt.tryFind("next"))
      if (const Button* button = next->get<Button>()) {
        loads = -1;
        for (const Binding& b : button->onTap) {
          const Object* target = rt.tryFind(b.object);
          if (b.arg && b.step == "NextsceneCalling" && target && target->get<NextScene>()) {
            loads = build::kLoadingScreen;
            stores = NextScene::stored(*b.arg);
          } else if (b.step == "play" && target == &controller->object() && controller->nextScene >= 0) {
            loads = controller->nextScene;
          }
        }
      }
    add(loads);
    if (loads == build::kLoadingScreen) add(stores);
  }
  if (out.empty()) add(rt.buildIndex() + 1);
  std::erase_if(out, [this](int index) { return !scenes_.has(index); });
  return out;
}

void ScenesAhead::draw(Runtime& rt, const std::function<void(const DrawList&)>& each) {
  for (const int index : likely(rt)) {
    Runtime apart(RuntimeDef{&scenes_, &registry_, &device_, nullptr, nullptr, 1});
    if (!apart.boot(index)) continue;
    list_.build(apart);
    each(list_);
  }
}

}  // namespace dtd
