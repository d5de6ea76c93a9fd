#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/Vec.h"

namespace dtd {

/// The exact logical points of the script's posted mouse events, oldest first: a window event holds only whole
/// pixels, so each posted event leaves its point here and the pump takes it back when it meets that event.
class ScriptPoints {
 public:
  /// Remembers the point of an event just posted of this type at these whole window pixels.
  void posted(std::uint32_t type, int x, int y, Vec2 logical);
  /// The point posted with the event of this type and pixels, if it is the oldest remembered one after any whose
  /// events never came (dropped from the window's queue); those are forgotten.
  std::optional<Vec2> take(std::uint32_t type, int x, int y);

 private:
  struct Entry {
    std::uint32_t type = 0;
    int x = 0, y = 0;
    Vec2 at{};
  };
  // careful: a script posts a few events a frame and the pump reads them all before the next; one posted while this
  // many wait is not remembered and lands on its whole pixel, which keeps the others matched to theirs
  static constexpr std::size_t kCapacity = 32;
  std::array<Entry, kCapacity> entries_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace dtd
