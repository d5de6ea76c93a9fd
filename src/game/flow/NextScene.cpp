/*
 * Turns a button's argument into a stored build index and a detour through the loading screen,
 * which opens that index once its bar is full. Buttons arrive by step name through runStep. The
 * scene check finds the same bindings with boundBy and maps them with stored, so it judges the
 * index a tap would really store.
 */
#include "game/flow/NextScene.h"

#include "game/flow/BuildIndex.h"
#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/run/SoundSource.h"

namespace dtd {

std::int32_t NextScene::stored(std::int32_t temp) { return temp == build::kMenuAlias ? build::kMainMenu : temp; }

const NextScene* NextScene::boundBy(const Binding& b, const FindObject& find) {
  // Callers dereference the argument after a non-null result, so a binding without one must be
  // turned away here.
  if (!b.arg || b.step != "NextsceneCalling") return nullptr;
  const Object* target = find(b.object);
  return target ? target->get<NextScene>() : nullptr;
}

void NextScene::NextsceneCalling(std::int32_t temp) {
  if (auto* click = runtime().find("click").get<SoundSource>()) click->play();
  // Stored before the load is requested, because the loading screen takes its destination from
  // here.
  GameManager::Instance(runtime()).sceneNumber = stored(temp);
  runtime().loadScene(build::kLoadingScreen);
}

bool NextScene::runStep(std::string_view name, int arg) {
  if (name != "NextsceneCalling") return false;
  runtime().traceStep(typeName(), name);
  NextsceneCalling(arg);
  return true;
}

void NextScene::checkLoad(SceneCheck& check) const {
  const FindObject find = [&check](std::string_view name) { return check.find(name); };
  for (const auto& o : check.objects()) {
    const auto* button = o->get<Button>();
    if (!button) continue;
    for (const Binding& b : button->onTap) {
      // Each selector judges only the bindings that run it, so two selectors in a scene don't
      // refuse the same one twice.
      if (boundBy(b, find) != this) continue;
      // Argument 21 is looked up as index 0, though the message still shows 21.
      const std::int32_t index = stored(*b.arg);
      const std::string call = "NextsceneCalling " + std::to_string(*b.arg);
      // a bad index would leave the loading screen stuck, or opening itself for ever
      if (!check.listed(build::kLoadingScreen))
        check.refuse(*o, "Button.onTap",
                     call + ": the loading screen (build index " + std::to_string(build::kLoadingScreen) +
                         ") is not in the build list");
      else if (index == build::kLoadingScreen)
        check.refuse(*o, "Button.onTap", call + ": the loading screen would open itself again and again");
      else if (!check.listed(index))
        check.refuse(*o, "Button.onTap", call + ": build index " + std::to_string(index) + " is not in the build list");
    }
  }
}

}  // namespace dtd
