#pragma once

#include <functional>
#include <vector>

#include "runtime/base/RecordingDevice.h"
#include "runtime/draw/DrawList.h"

namespace dtd {

class ComponentRegistry;
class Runtime;
class SceneLibrary;

/// The scenes likely to load after the one a run plays, read from the game's own data, each drawn as its first
/// frame would show: a window makes their art while the scene before them plays, so no load waits for it.
class ScenesAhead {
 public:
  /// Scenes from this library, their components from this registry.
  ScenesAhead(const SceneLibrary& scenes, const ComponentRegistry& registry);

  /// The build indices likely to load after the scene rt plays, the likeliest first: on the loading screen the
  /// scene it opens; else where the Next button leads (the loading screen, then the scene its selector stores) or
  /// the controller's next scene; else the build index after this one.
  std::vector<int> likely(Runtime& rt) const;
  /// Loads each of them apart from rt, in a run of its own that plays no frame, and hands its draw list to each.
  void draw(Runtime& rt, const std::function<void(const DrawList&)>& each);

 private:
  const SceneLibrary& scenes_;
  const ComponentRegistry& registry_;
  RecordingDevice device_;  // careful: the scenes' own, so that loading them asks nothing of the player's device
  DrawList list_;
};

}  // namespace dtd
