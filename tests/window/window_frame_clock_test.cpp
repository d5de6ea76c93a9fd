#include <gtest/gtest.h>

#include <ostream>

#include "runtime/CaseName.h"
#include "app/FrameCapture.h"
#include "backends/clock/FrameClock.h"

namespace dtd::test {
namespace {

constexpr std::uint64_t kHz = 1'000'000;  // a microsecond counter

struct ClockCase {
  const char* what;
  std::vector<std::uint64_t> elapsed;  // microseconds between calls
  std::vector<int> frames;             // frames due at each call
  FrameClock::Pace pace = FrameClock::Pace::Exact;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }

class FrameClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockTest, FramesDue) {
  const ClockCase& c = GetParam();
  FrameClock clock(kHz, 60, 4, c.pace);
  std::uint64_t now = 5'000'000;
  clock.restart(now);
  std::vector<int> got;
  for (const std::uint64_t e : c.elapsed) got.push_back(clock.due(now += e));
  EXPECT_EQ(got, c.frames) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameClockTest,
    ::testing::Values(
        ClockCase{"a frame is due after a whole 1/60 s, not before", {16'666, 1, 16'666}, {0, 1, 0}},
        ClockCase{"remainders add up without drift", {10'000, 10'000, 10'000, 10'000, 10'000, 10'000}, {0, 1, 0, 1, 1, 0}},
        ClockCase{"a stall makes up at most four frames", {1'000'000, 16'667}, {4, 1}},
        ClockCase{"a long stall drops the rest instead of racing", {3'600'000'000ull, 0, 16'667}, {4, 0, 1}},
        ClockCase{"a counter that goes back counts as no time", {0, 16'667}, {0, 1}},
        // a display's refresh calls a page's frame function a little early or late: at the exact pace a late call
        // is followed by one with no frame and one with two
        ClockCase{"refreshes 1 ms off each way play two frames by turns", {15'667, 17'667, 15'667, 17'667}, {0, 2, 0, 2}},
        ClockCase{"at a display's pace they play one each",
                  {15'667, 17'667, 15'667, 17'667, 12'667, 20'667, 16'667}, {1, 1, 1, 1, 1, 1, 1},
                  FrameClock::Pace::Display},
        ClockCase{"a display's pace plays no frame for half a frame", {8'000, 8'000, 1}, {0, 1, 0}, FrameClock::Pace::Display},
        ClockCase{"a display's pace makes up a stall as the exact one", {1'000'000, 16'667}, {4, 1}, FrameClock::Pace::Display},
        ClockCase{"a display refreshing twice as often plays a frame every other call",
                  {8'333, 8'333, 8'333, 8'333, 8'333, 8'333}, {0, 1, 0, 1, 0, 1}, FrameClock::Pace::Display}),
    NameFromWhat());

TEST(FrameClock, SixtyFramesInEachSecondOfAnHour) {
  for (const FrameClock::Pace pace : {FrameClock::Pace::Exact, FrameClock::Pace::Display}) {
    FrameClock clock(kHz, 60, 4, pace);
    clock.restart(0);
    long long frames = 0;
    for (std::uint64_t t = 1'000; t <= 3'600'000'000ull; t += 1'000) frames += clock.due(t);
    EXPECT_EQ(frames, 60LL * 3600) << static_cast<int>(pace);
  }
}

// A page's frame function at 60 Hz for an hour, each call up to 3 ms early or late, the first at any moment of a
// frame: after it, the display's pace plays one frame a call and keeps to real time.
TEST(FrameClock, ADisplaysPaceFollowsJitteryRefreshesWithoutDrift) {
  for (const long long start : {0, 4'000, 8'000, 12'000, 16'000}) {
    FrameClock clock(kHz, 60, 4, FrameClock::Pace::Display);
    clock.restart(0);
    long long frames = 0, uneven = 0;
    std::uint64_t seed = 12345;
    const long long calls = 60LL * 3600;
    for (long long k = 1; k <= calls; ++k) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      const auto jitter = static_cast<long long>((seed >> 33) % 6001) - 3000;  // microseconds
      const int due = clock.due(static_cast<std::uint64_t>(start + k * 1'000'000 / 60 + jitter + 3'000));
      frames += due;
      uneven += k > 1 && due != 1;
    }
    EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(calls) + static_cast<double>(start) * 60 / 1e6, 1)
        << start;
    EXPECT_EQ(uneven, 0) << start << ": a frame each refresh";
  }
}

TEST(FrameClock, RestartForgetsTheTimeAway) {
  FrameClock clock(kHz, 60, 4);
  clock.restart(0);
  EXPECT_EQ(clock.due(10'000), 0);
  clock.restart(50'000'000);
  EXPECT_EQ(clock.due(50'010'000), 0) << "the 10 ms owed before the pause are gone";
  EXPECT_EQ(clock.due(50'016'667), 1);
}

TEST(FrameClock, UntilNextCountsToTheNextFrame) {
  struct Case {
    FrameClock::Pace pace;
    std::uint64_t next;  // microseconds after the first 8 ms
  };
  // a display's pace plays a frame half of one early
  for (const Case c : {Case{FrameClock::Pace::Exact, 8'667}, Case{FrameClock::Pace::Display, 334}}) {
    FrameClock clock(kHz, 60, 4, c.pace);
    clock.restart(0);
    EXPECT_EQ(clock.due(8'000), 0);
    const std::uint64_t next = clock.untilNext();
    EXPECT_EQ(next, c.next) << static_cast<int>(c.pace);
    EXPECT_EQ(clock.due(8'000 + next - 1), 0) << static_cast<int>(c.pace);
    EXPECT_EQ(clock.due(8'000 + next), 1) << static_cast<int>(c.pace);
  }
}

struct CaptureCase {
  const char* folder;
  double every;
  std::vector<std::string> expected;  // one per frame of the first second and a half
};

TEST(FrameCapture, NamesAFileEachIntervalOfGameTime) {
  const CaptureCase cases[] = {
      {"shots", 0.5, {"shots/frame-000030.png", "shots/frame-000060.png", "shots/frame-000090.png"}},
      {"shots", 1.0, {"shots/frame-000060.png"}},
      {"", 0.5, {}},
  };
  for (const CaptureCase& c : cases) {
    FrameCapture capture(c.folder, c.every);
    std::vector<std::string> got;
    for (long long frame = 1; frame <= 90; ++frame) {
      double t = 0;
      for (long long k = 0; k < frame; ++k) t += 1.0 / 60;  // summed as the runtime sums it
      if (std::string f = capture.due(t, frame); !f.empty()) got.push_back(f);
    }
    EXPECT_EQ(got, c.expected) << c.folder << " every " << c.every;
  }
}

}  // namespace
}  // namespace dtd::test
