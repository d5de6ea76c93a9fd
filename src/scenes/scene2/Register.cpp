/*
 * Registers scene2 through CookingScene's helper, and the drag that its first step attaches.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene2/s2_Drag1.h"
#include "scenes/scene2/scene2.h"

namespace dtd {

void register_scene2(ComponentRegistry& r) {
  CookingScene::registerWith<scene2>(r);
  r.add<s2_Drag1>();
}

}  // namespace dtd
