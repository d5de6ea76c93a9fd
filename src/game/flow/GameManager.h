#pragma once

#include <cstdint>

#include "runtime/objects/StateHash.h"

namespace dtd {

class Runtime;

/// The state shared across scenes: the build index the loading screen opens next, and the drop gate flags.
/// One instance per run, created on first use and never reset.
class GameManager {
 public:
  /// The run's single instance, created with the defaults on first use.
  static GameManager& Instance(Runtime& rt);

  std::int32_t sceneNumber = 0;  ///< build index the loading screen opens when its bar is full
  bool p1 = false;               ///< gate flag of the current scene's first draggable item
  bool p2 = false;
  bool p3 = false;
  bool p4 = false;

  /// Feeds the index and the gate flags.
  void hashState(StateHash& h) const {
    h.i64(sceneNumber);
    for (const bool p : {p1, p2, p3, p4}) h.boolean(p);
  }
};

}  // namespace dtd
