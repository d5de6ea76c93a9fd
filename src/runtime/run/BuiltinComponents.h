#pragma once

namespace dtd {

class ComponentRegistry;

/// Registers the runtime's built-in components (sprite, animator, button, collider, sound, particles, camera, UI, label).
void registerBuiltinComponents(ComponentRegistry& r);

}  // namespace dtd
