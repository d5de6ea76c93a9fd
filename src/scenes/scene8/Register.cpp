/*
 * Registers the boxing scene together with the two drag components its steps attach by type.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene8/s8_Drag1.h"
#include "scenes/scene8/s8_Drag2.h"
#include "scenes/scene8/scene8.h"

namespace dtd {

void register_scene8(ComponentRegistry& r) {
  CookingScene::registerWith<scene8>(r);
  r.add<s8_Drag1>();
  r.add<s8_Drag2>();
}

}  // namespace dtd
