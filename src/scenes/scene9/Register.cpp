/*
 * Registers scene9 as a component and binds its RateLink field by name.
 */
#include "runtime/scene/ComponentRegistry.h"
#include "scenes/scene9/scene9.h"

namespace dtd {

void register_scene9(ComponentRegistry& r) { r.add<scene9>().field("RateLink", &scene9::RateLink); }

}  // namespace dtd
