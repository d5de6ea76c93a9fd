/*
 * Registers scene1's components and ties two DrainsInto members to the field names under which
 * they are set.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene1/DrainsInto.h"
#include "scenes/scene1/s1_Drag1.h"
#include "scenes/scene1/scene1.h"

namespace dtd {

void register_scene1(ComponentRegistry& r) {
  CookingScene::registerWith<scene1>(r);
  r.add<s1_Drag1>();
  r.add<DrainsInto>().field("into", &DrainsInto::into).field("frames", &DrainsInto::frames);
}

}  // namespace dtd
