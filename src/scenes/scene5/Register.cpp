/*
 * Registers the scene and its two components, with the fields that can be set on them by name.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/scene/FieldRange.h"
#include "scenes/scene5/CraneArm.h"
#include "scenes/scene5/Splash.h"
#include "scenes/scene5/scene5.h"

namespace dtd {

void register_scene5(ComponentRegistry& r) {
  CookingScene::registerWith<scene5>(r);
  // lateUpdate() divides by reach, so it must be above 0; a backTime of 0 is handled there.
  r.add<CraneArm>()
      .field("reach", &CraneArm::reach, FieldRange::above(0))
      .field("backTime", &CraneArm::backTime, FieldRange::atLeast(0));
  r.add<Splash>()
      .field("watched", &Splash::watched)
      .field("surface", &Splash::surface)
      .field("left", &Splash::left)
      .field("right", &Splash::right)
      .field("depth", &Splash::depth);
}

}  // namespace dtd
