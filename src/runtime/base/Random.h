#pragma once

#include <cstdint>

namespace dtd {

/// A seedable generator with the same sequence on every platform (the standard distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  /// A uniform float in [lo, hi], both bounds reachable.
  float range(float lo, float hi);
  /// Where the sequence stands: generators with the same state go on alike.
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t next();
  std::uint64_t state_ = 0;
};

}  // namespace dtd
