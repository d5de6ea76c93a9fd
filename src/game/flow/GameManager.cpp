#include "game/flow/GameManager.h"

namespace dtd {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

}  // namespace dtd
