/*
 * Changes scene by way of the loading screen: the wanted number is stored in GameManager before
 * that screen is loaded. runStep() reaches the same method by name and returns false for other
 * names.
 */
#include "flow/NextScene.h"

#include "flow/BuildIndex.h"
#include "flow/GameManager.h"
#include "platform/Runtime.h"
#include "platform/SoundSource.h"

namespace dtd {

void NextScene::NextsceneCalling(std::int32_t temp) {
  if (auto* click = runtime().find("click").get<SoundSource>()) click->play();
  GameManager::Instance().sceneNumber = temp == build::kMenuAlias ? build::kMainMenu : temp;
  runtime().loadScene(build::kLoadingScreen);
}

bool NextScene::runStep(std::string_view name, int arg) {
  if (name != "NextsceneCalling") return false;
  runtime().traceStep(typeName(), name);
  NextsceneCalling(arg);
  return true;
}

}  // namespace dtd
