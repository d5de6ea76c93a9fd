/*
 * Reduces each draw to a list of command hashes and counts how many match the draw before, from
 * the first on. take() does the comparison and records the count, and steady() gives the lowest of
 * the recent counts.
 */
#include "backends/drawing/UnchangedPrefix.h"

#include <algorithm>
#include <cstring>

#include "runtime/base/Fnv1a.h"

namespace dtd {
namespace {

constexpr std::size_t kRoom = 1024;  // commands; more only grow the lists once

void feed(Fnv1a& h, float v) {
  if (v == 0) v = 0;  // careful: -0 paints as 0
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  h.bytes(&bits, sizeof bits);
}

void feed(Fnv1a& h, Vec2 v) {
  feed(h, v.x);
  feed(h, v.y);
}

}  // namespace

UnchangedPrefix::UnchangedPrefix() {
  now_.reserve(kRoom);
  last_.reserve(kRoom);
}

std::uint64_t UnchangedPrefix::hashOf(const DrawCommand& c, std::uint64_t stamp) {
  Fnv1a h;
  h.bytes(&stamp, sizeof stamp);
  const unsigned char flags[] = {static_cast<unsigned char>(c.kind), c.flipX, c.flipY, c.tiled, c.display};
  h.bytes(flags, sizeof flags);
  // careful: the length goes first, so that a text and the bytes after it are never read as another text
  const std::uint64_t length = c.text.size();
  h.bytes(&length, sizeof length);
  h.bytes(c.text.data(), c.text.size());
  feed(h, c.center);
  feed(h, c.size);
  feed(h, c.angle);
  feed(h, c.tint.r);
  feed(h, c.tint.g);
  feed(h, c.tint.b);
  feed(h, c.tint.a);
  feed(h, c.unit);
  feed(h, c.scroll);
  feed(h, c.fill);
  return h.value();
}

void UnchangedPrefix::take(std::span<const std::uint64_t> commands, std::uint64_t key) {
  // Swapping reuses both buffers: the older list's memory takes the new draw.
  std::swap(now_, last_);
  now_.assign(commands.begin(), commands.end());
  if (any_ && key == key_) {
    // Stops at the end of the shorter list: hashes 5, 6, 7 after 5, 6 give 2, and 5, 9, 7 after 5,
    // 6, 7 give 1.
    const auto differ = std::mismatch(now_.begin(), now_.end(), last_.begin(), last_.end());
    same_ = static_cast<std::size_t>(differ.first - now_.begin());
  } else {
    same_ = 0;
  }
  // The sizes must match too: a list that only lost commands at its end agrees over its whole
  // length, yet paints less.
  all_ = any_ && key == key_ && now_.size() == last_.size() && same_ == now_.size();
  key_ = key;
  any_ = true;
  recent_[next_] = same_;
  next_ = (next_ + 1) % recent_.size();
}

// Counts of 7, 7, 3 and 7 give 3. Slots not yet filled hold 0, so nothing is steady at first or
// just after forget().
std::size_t UnchangedPrefix::steady() const { return *std::min_element(recent_.begin(), recent_.end()); }

void UnchangedPrefix::forget() {
  any_ = false;
  same_ = 0;
  all_ = false;
  recent_.fill(0);
}

}  // namespace dtd
