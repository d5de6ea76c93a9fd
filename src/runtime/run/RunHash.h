#pragma once

#include <cstdint>

namespace dtd {

class Runtime;

/// The state hash of a whole run, read from every part of it and changing nothing.
class RunHash {
 public:
  /// The hash of everything rt simulates after its last frame: time, objects in hierarchy order with their
  /// transforms and components, what the run keeps, the tweens, the delayed steps and the random generator.
  static std::uint64_t of(const Runtime& rt);
};

}  // namespace dtd
