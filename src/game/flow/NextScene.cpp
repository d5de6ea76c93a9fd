#include "game/flow/NextScene.h"

#include "game/flow/BuildIndex.h"
#include "game/flow/GameManager.h"
#include "runtime/Runtime.h"
#include "runtime/SoundSource.h"

namespace dtd {

void NextScene::NextsceneCalling(std::int32_t temp) {
  if (auto* click = runtime().find("click").get<SoundSource>()) click->play();
  GameManager::Instance(runtime()).sceneNumber = temp == build::kMenuAlias ? build::kMainMenu : temp;
  runtime().loadScene(build::kLoadingScreen);
}

bool NextScene::runStep(std::string_view name, int arg) {
  if (name != "NextsceneCalling") return false;
  runtime().traceStep(typeName(), name);
  NextsceneCalling(arg);
  return true;
}

}  // namespace dtd
