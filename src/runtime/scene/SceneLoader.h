#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/Object.h"

namespace dtd {

class ComponentRegistry;
class RuntimeCore;

/// The objects built from one scene's data, not yet in the runtime, or why they could not be built.
struct LoadedScene {
  std::vector<std::unique_ptr<Object>> objects;  ///< parents before their children
  std::vector<std::string> places;    ///< each object's place in the file, as objects: "objects[3].children[1]"
  std::string error;                  ///< empty on success; names the file and line, the object and the field
  std::vector<std::string> warnings;  ///< what loads but is likely a mistake (names used twice)
};

/// Builds the objects of a scene from its JSON text: every object with its transform, children and components.
/// Nothing is awoken; a failure builds nothing. Data past SceneLimits fails with the limit named.
LoadedScene buildScene(RuntimeCore& rt, const ComponentRegistry& registry, std::string_view fileName,
                       std::string_view text);

}  // namespace dtd
