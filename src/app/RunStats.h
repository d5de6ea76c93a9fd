#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace dtd {

/// What a run cost on this machine, for `--stats`: the first frame's wall and processor time, frames and presents
/// a second, their intervals (p50, p99, max), the longest frame interval and where it fell, in a window how often
/// and how long the picture was held back for art, processor seconds per second of play and peak memory (in a
/// browser, which tells neither, the heap the page holds). Intervals go into fixed bins 1% wide, so recording a frame
/// allocates nothing and a percentile is good to 1%.
class RunStats {
 public:
  /// The wall clock counts from now (make it first thing in main); processor time from the process's start.
  RunStats();
  /// A frame of the loop has been played, the game now at gameTime in the scene of buildIndex; headless, the first
  /// one is the first frame shown.
  void frame(double gameTime, int buildIndex);
  /// A drawing was shown; in a window, the first one is the first frame shown.
  void present();
  /// A drawing showed after the picture had been held back this long (seconds) for art not made yet.
  void held(double seconds);
  /// The summary as lines of text, each beginning "stats: ".
  std::string summary() const;
  /// Writes the summary on standard error, each line as one of the player's own ("dough-to-door: stats: ...").
  void report() const;

 private:
  using Clock = std::chrono::steady_clock;
  /// Intervals between marks in logarithmic bins from 0.1 µs to over half an hour; the longest one exactly.
  struct Intervals {
    static constexpr std::size_t kBins = 2400;
    std::array<std::uint32_t, kBins> bins{};
    long long marks = 0;
    double longest = 0;  // seconds
    Clock::time_point first{}, last{};
    void mark(Clock::time_point now);
    double perSecond() const;  // marks a second from the first to the last
    double percentile(double p) const;  // seconds, the middle of the bin holding it
  };
  void firstSeen(Clock::time_point now);

  Clock::time_point began_;
  bool seen_ = false;
  double firstWall_ = 0, firstProcessor_ = 0;  // seconds from the start to the first frame shown
  Clock::time_point playFrom_{};
  double processorFrom_ = 0;
  Intervals frames_, presents_;
  long long holds_ = 0;
  double longestHold_ = 0;  // seconds
  double longestAt_ = 0;  // the game time and build index of the frame that ended the longest frame interval
  int longestIn_ = -1;
};

}  // namespace dtd
