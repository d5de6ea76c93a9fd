#include "scenes/SceneHarness.h"
#include "backends/ads/SimulatedAds.h"
