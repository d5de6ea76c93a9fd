#pragma once

namespace dtd {

class ComponentRegistry;

/// Registers the built-in components and every component of the game's own, so scene data can name them.
void registerGameComponents(ComponentRegistry& r);

}  // namespace dtd
