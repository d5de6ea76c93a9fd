/*
 * Registers scene3 with the two drag components that its steps attach to plates and doughs.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene3/s3_Drag1.h"
#include "scenes/scene3/s3_Drag2.h"
#include "scenes/scene3/scene3.h"

namespace dtd {

void register_scene3(ComponentRegistry& r) {
  CookingScene::registerWith<scene3>(r);
  r.add<s3_Drag1>();
  r.add<s3_Drag2>();
}

}  // namespace dtd
