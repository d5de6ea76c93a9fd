#pragma once

namespace dtd {

class ComponentRegistry;

/// Registers every component scene data can name: the runtime's, the game's shared ones and each scene's.
void registerAllComponents(ComponentRegistry& r);

}  // namespace dtd
