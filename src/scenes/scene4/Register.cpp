/*
 * Registers scene4 alone, through the helper that CookingScene offers.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene4/scene4.h"

namespace dtd {

void register_scene4(ComponentRegistry& r) { CookingScene::registerWith<scene4>(r); }

}  // namespace dtd
