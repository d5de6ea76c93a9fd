#pragma once

namespace dtd {

class ComponentRegistry;

/// Registers the components of every scene folder; the body is generated at build time from src/scenes.
void registerScenes(ComponentRegistry& r);

}  // namespace dtd
