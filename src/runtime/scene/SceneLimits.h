#pragma once

#include <cstddef>

namespace dtd {

/// How large scene data may be: far above what any scene of the game needs, low enough that a load past them fails
/// quickly and names the cause instead of exhausting the stack, the memory or the time.
struct SceneLimits {
  static constexpr std::size_t kFileBytes = 16u << 20;  ///< the size of one scene file
  static constexpr int kDepth = 64;                     ///< children within children, a top-level object being 1
  static constexpr std::size_t kObjects = 100'000;      ///< objects in one scene, children included
  static constexpr std::size_t kStringLength = 4096;    ///< bytes in one name or string value
  static constexpr int kParticles = 10'000;             ///< one particle system's pool, and its bursts
  static constexpr long long kParticlesInScene = 1'000'000;  ///< every particle system's pool in one scene, added up
};

}  // namespace dtd
