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
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }

class FrameClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FrameClockTest, FramesDue) {
  const ClockCase& c = GetParam();
  FrameClock clock(kHz, 60, 4);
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
        ClockCase{"a counter that goes back counts as no time", {0, 16'667}, {0, 1}}),
    NameFromWhat());

TEST(FrameClock, SixtyFramesInEachSecondOfAnHour) {
  FrameClock clock(kHz, 60, 4);
  clock.restart(0);
  long long frames = 0;
  for (std::uint64_t t = 1'000; t <= 3'600'000'000ull; t += 1'000) frames += clock.due(t);
  EXPECT_EQ(frames, 60LL * 3600);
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
  FrameClock clock(kHz, 60, 4);
  clock.restart(0);
  EXPECT_EQ(clock.due(10'000), 0);
  EXPECT_EQ(clock.untilNext(), 6'667u);
  EXPECT_EQ(clock.due(10'000 + clock.untilNext()), 1);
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
