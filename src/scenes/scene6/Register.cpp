#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene6/s61_Drag1.h"
#include "scenes/scene6/s6_Drag1.h"
#include "scenes/scene6/scene6.h"
#include "scenes/scene6/scene61.h"

namespace dtd {

/// The topping scene and its tomato variant share one implementation, so both are registered here.
void register_scene6(ComponentRegistry& r) {
  CookingScene::registerWith<scene6>(r);
  r.add<s6_Drag1>();
  CookingScene::registerWith<scene61>(r);
  r.add<s61_Drag1>();
}

}  // namespace dtd
