#include "runtime/base/Random.h"

namespace dtd {

void Random::reseed(std::uint64_t seed) { state_ = seed; }

// splitmix64: tiny, fast and good enough for jitter and layout.
std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float Random::range(float lo, float hi) {
  constexpr std::uint64_t kSteps = (1u << 24) - 1;  // the inclusive top needs a divisor one below the count
  const double u = static_cast<double>(next() >> 40) / static_cast<double>(kSteps);
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace dtd
