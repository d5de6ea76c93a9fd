#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/draw/DrawList.h"

namespace dtd {

/// How many draw commands, counted from the first, stayed the same from one draw to the next. Each command is kept
/// as a hash of everything that paints it, so the renderer can keep an unchanging start of the list painted in a
/// texture of its own and know, at the next draw, whether it still shows what that start would paint.
class UnchangedPrefix {
 public:
  /// Draws in a row over which a start of the list must stay the same before it is kept: what changes now and then
  /// (a blink, a short pause of a tween) is not worth painting into the texture only to paint it again.
  static constexpr int kSteadyDraws = 4;

  /// Room for a busy scene's commands, so taking a draw allocates nothing.
  UnchangedPrefix();
  /// Takes the next draw: the hash of each command in the order they are painted (hashOf), and a key of everything
  /// else the whole picture depends on (the output's size, the background).
  void take(std::span<const std::uint64_t> commands, std::uint64_t key);
  /// Commands, from the first, that are the same as in the draw before; none after the key changed.
  std::size_t sameAsLast() const { return same_; }
  /// Whether this draw would paint exactly what the one before painted.
  bool allSame() const { return all_; }
  /// Commands, from the first, that stayed the same over the last kSteadyDraws draws and this one.
  std::size_t steady() const;
  /// Forgets the draws taken: the next one counts as new throughout.
  void forget();

  /// The hash of one command: its kind, text or art id, rectangle, angle, flips, tint, tiling, scroll and fill, and
  /// the stamp of the texture it is painted from (0 for none).
  static std::uint64_t hashOf(const DrawCommand& c, std::uint64_t stamp = 0);

 private:
  std::vector<std::uint64_t> now_, last_;
  std::uint64_t key_ = 0;
  bool any_ = false;  // a draw was taken since the start or the last forget
  std::size_t same_ = 0;
  bool all_ = false;
  std::array<std::size_t, kSteadyDraws> recent_{};  // sameAsLast of the last draws, oldest overwritten
  std::size_t next_ = 0;
};

}  // namespace dtd
