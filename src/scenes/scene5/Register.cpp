#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene5/scene5.h"

namespace dtd {

void register_scene5(ComponentRegistry& r) { CookingScene::registerWith<scene5>(r); }

}  // namespace dtd
