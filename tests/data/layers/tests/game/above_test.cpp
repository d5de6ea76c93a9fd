#include "game/GameHarness.h"
#include "scenes/SceneHarness.h"
