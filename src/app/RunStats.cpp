/*
 * Measures how smoothly a run played and what it cost, and words it as lines for standard error.
 * frame and present each add a mark to their own Intervals, which keeps a histogram rather than
 * every interval, so memory stays fixed however long the run is. Whichever of the two is called
 * first also starts the clocks of play, so loading before it is not counted as play. summary reads
 * all this without changing it, and report prints it.
 */
#include "app/RunStats.h"

#include <sys/resource.h>
#include <time.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#endif

#include <cmath>
#include <cstdio>

namespace dtd {
namespace {

// Each bin is 1% wider than the one before, so a percentile is off by about half a percent at
// most, for short and long intervals alike.
constexpr double kBinRatio = 1.01;
constexpr double kShortest = 1e-7;  // seconds: the lower edge of the first bin

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string milliseconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g ms", s * 1000);
  return text;
}

}  // namespace

// The zero point of the "after main began" figure, so the object should be made as early in main
// as can be.
RunStats::RunStats() : began_(Clock::now()) {}

// The first mark only starts the clock: n marks make n - 1 intervals.
void RunStats::Intervals::mark(Clock::time_point now) {
  if (marks++ == 0) {
    first = last = now;
    return;
  }
  const double s = seconds(now - last);
  // The bin is the number of 1% steps above the shortest: 16.7 ms is 167000 times 1e-7 s, which
  // gives 1208.6 and so bin 1208. Anything at or below the shortest goes to bin 0, which also
  // keeps zero out of the logarithm.
  const double at = s > kShortest ? std::log(s / kShortest) / std::log(kBinRatio) : 0;
  // Compared before the cast, so that a very long interval lands in the last bin.
  bins[at < static_cast<double>(kBins - 1) ? static_cast<std::size_t>(at) : kBins - 1] += 1;
  if (s > longest) longest = s;
  last = now;
}

double RunStats::Intervals::perSecond() const {
  const double span = seconds(last - first);
  return span > 0 ? static_cast<double>(marks - 1) / span : 0;
}

double RunStats::Intervals::percentile(double p) const {
  // How many intervals must lie at or below the answer: 101 marks make 100 intervals, and p = 0.5
  // wants the 50th.
  const auto wanted = static_cast<long long>(std::ceil(p * static_cast<double>(marks - 1)));
  long long seen = 0;
  for (std::size_t i = 0; i < kBins; ++i) {
    seen += bins[i];
    // Answers with the middle of the bin, held down to the longest interval seen, since the middle
    // can lie above it.
    if (seen >= wanted) return std::fmin(kShortest * std::pow(kBinRatio, static_cast<double>(i) + 0.5), longest);
  }
  return longest;
}

void RunStats::firstSeen(Clock::time_point now) {
  seen_ = true;
  firstWall_ = seconds(now - began_);
  firstProcessor_ = processorSeconds();
  playFrom_ = now;
  processorFrom_ = firstProcessor_;
}

void RunStats::frame(double gameTime, int buildIndex) {
  const Clock::time_point now = Clock::now();
  if (!seen_) firstSeen(now);
  // Kept from before the mark, to tell whether this frame set a new record and its game time and
  // scene are to be noted.
  const double longest = frames_.longest;
  frames_.mark(now);
  if (frames_.longest > longest) {
    longestAt_ = gameTime;
    longestIn_ = buildIndex;
  }
}

void RunStats::present() {
  const Clock::time_point now = Clock::now();
  if (!seen_) firstSeen(now);
  presents_.mark(now);
}

void RunStats::held(double seconds) {
  ++holds_;
  longestHold_ = std::fmax(longestHold_, seconds);
}

std::string RunStats::summary() const {
  const Clock::time_point now = Clock::now();
  const double play = seen_ ? seconds(now - playFrom_) : 0;
  auto intervals = [](const char* what, const Intervals& in) {
    if (in.marks < 2) return std::string("stats: ") + what + " interval none\n";
    return std::string("stats: ") + what + " interval p50 " + milliseconds(in.percentile(0.5)) + ", p99 " +
           milliseconds(in.percentile(0.99)) + ", max " + milliseconds(in.longest) + "\n";
  };
  char text[512];
#if defined(__EMSCRIPTEN__)
  // careful: a page has no processor clock of its own (it reads zero) and no resident size: say so, and give the
  // heap the page holds instead
  std::snprintf(text, sizeof text, "stats: first frame shown %s after main began (a browser tells no processor time)\n",
                milliseconds(firstWall_).c_str());
#else
  std::snprintf(text, sizeof text, "stats: first frame shown %s after main began, %s of processor time since the process began\n",
                milliseconds(firstWall_).c_str(), milliseconds(firstProcessor_).c_str());
#endif
  std::string out = text;
  std::snprintf(text, sizeof text, "stats: %lld frames (%.2f a second), %lld presents (%.2f a second) in %.3f s of play\n",
                frames_.marks, frames_.perSecond(), presents_.marks, presents_.perSecond(), play);
  out += text;
  out += intervals("frame", frames_);
  out += intervals("present", presents_);
  if (frames_.marks >= 2) {
    std::snprintf(text, sizeof text, "stats: longest frame interval %s, ending at game time %.3f s in build index %d\n",
                  milliseconds(frames_.longest).c_str(), longestAt_, longestIn_);
    out += text;
  }
  if (presents_.marks > 0) {
    std::snprintf(text, sizeof text, "stats: the picture held back for art %lld times, the longest for %s\n", holds_,
                  milliseconds(longestHold_).c_str());
    out += text;
  }
#if defined(__EMSCRIPTEN__)
  std::snprintf(text, sizeof text, "stats: the page's heap %.1f MB\n",
                static_cast<double>(emscripten_get_heap_size()) / (1024 * 1024));
#else
  // Counted from the first frame or present, like play, so that the two can be divided.
  const double processor = processorSeconds() - processorFrom_;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::snprintf(text, sizeof text, "stats: %.3f processor seconds per second of play, peak memory %.1f MB\n",
                play > 0 ? processor / play : 0.0, static_cast<double>(usage.ru_maxrss) / 1024);
#endif
  return out + text;
}

void RunStats::report() const {
  const std::string text = summary();
  // Prints line by line to give each its own program name; text after the last newline would be
  // left out, so every line of the summary must end with one.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    std::fprintf(stderr, "dough-to-door: %.*s\n", static_cast<int>(end - at), text.data() + at);
}

}  // namespace dtd
