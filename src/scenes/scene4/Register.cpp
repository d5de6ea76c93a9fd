#include "runtime/ComponentRegistry.h"
#include "scenes/scene4/scene4.h"

namespace dtd {

void register_scene4(ComponentRegistry& r) { r.add<scene4>("scene4"); }

}  // namespace dtd
