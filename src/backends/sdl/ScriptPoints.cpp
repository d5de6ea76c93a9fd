/*
 * Keeps points in a fixed ring: posted() writes behind the newest, and take() discards from the
 * oldest until type and pixels match, emptying the ring if none does.
 */
#include "backends/sdl/ScriptPoints.h"

namespace dtd {

void ScriptPoints::posted(std::uint32_t type, int x, int y, Vec2 logical) {
  if (count_ == kCapacity) return;
  entries_[(first_ + count_) % kCapacity] = {type, x, y, logical};
  ++count_;
}

std::optional<Vec2> ScriptPoints::take(std::uint32_t type, int x, int y) {
  while (count_ > 0) {
    const Entry e = entries_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    if (e.type == type && e.x == x && e.y == y) return e.at;
  }
  return std::nullopt;
}

}  // namespace dtd
