/*
 * Registers the baking scene together with the two drag components its steps attach by type.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene7/s7_Drag1.h"
#include "scenes/scene7/s7_Drag2.h"
#include "scenes/scene7/scene7.h"

namespace dtd {

void register_scene7(ComponentRegistry& r) {
  CookingScene::registerWith<scene7>(r);
  r.add<s7_Drag1>();
  r.add<s7_Drag2>();
}

}  // namespace dtd
