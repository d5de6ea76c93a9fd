#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/BuildList.h"
#include "app/Harness.h"
#include "app/FrameDriver.h"
#include "app/Options.h"

namespace dtd::test {
namespace {

// Counts the presses that reach its object and writes each as a game line; draws from the game's generator every
// frame and writes the draw, so that a run shows whether anything else drew from it.
struct Pad final : Component {
  static constexpr std::string_view kType = "Pad";
  std::string_view typeName() const override { return kType; }
  void update() override {
    if (!draws) return;
    char line[48];
    std::snprintf(line, sizeof line, "draw %.6f", static_cast<double>(runtime().random(0, 1)));
    runtime().log().game(line);
  }
  void pointerDown(const PointerEvent&) override {
    runtime().log().game("pressed " + object().name());
    if (quits) runtime().quit();
  }
  bool draws = false;
  bool quits = false;
};

// Plays the monkey from a fresh run at index to its end, opening the game again each time it quits before the
// monkey is done, as the headless player does; checks each run's end and frames. The runs it took.
int playToTheEnd(Harness& h, Monkey& monkey, int index, std::uint64_t seed, double frameBudget,
                 const std::string& where) {
  int runs = 0;
  do {
    h.device.quitRequested = false;
    h.boot(index, seed);
    FrameDriver::Host host = h.host();
    host.quit = [&h] { return h.device.quitRequested; };
    FrameDriver::Setup setup;
    setup.monkey = &monkey;
    FrameDriver driver(*h.rt, h.ads.get(), std::move(host), std::move(setup));
    driver.run();
    ++runs;
    EXPECT_EQ(driver.code(), 0) << where << ": " << driver.failure();
    EXPECT_LT(driver.worstFrameSeconds(), frameBudget) << where << " run " << runs << " frame " << driver.worstFrame();
  } while (!monkey.finished() && h.device.quitRequested && runs < 10'000);
  EXPECT_TRUE(monkey.finished()) << where << " after " << monkey.events() << " events";
  return runs;
}

// The lines whose text starts with "monkey ", in order.
std::vector<std::string> monkeyLines(const Harness& h) {
  std::vector<std::string> out;
  for (const Line& l : h.lines)
    if (l.text.rfind("monkey ", 0) == 0) out.push_back(l.text);
  return out;
}

// One small pad off the centre and one wide pad along the bottom, on a camera of size 5 (1 world unit = 72 points).
class MonkeyPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.registry.add<Pad>().field("draws", &Pad::draws).field("quits", &Pad::quits);
    h.scenes.add(1, "pads.json",
                 scene({objectJson("small", R"({"type":"Pad"},{"type":"BoxCollider","size":[0.5,0.5]})",
                                   R"(,"position":[3,2,0])"),
                        objectJson("wide", R"({"type":"Pad","draws":true},{"type":"BoxCollider","size":[16,1]})",
                                   R"(,"position":[0,-4,0])")}));
  }
  // Plays a fresh run to its end; the frames the driver went on for, or -1 past a bound no case comes near.
  long long play(long long n, std::uint64_t seed = 1, const std::string& script = {}) {
    h.lines.clear();
    h.boot(1, seed);
    monkey = std::make_unique<Monkey>(seed, n);
    FrameDriver::Setup setup;
    setup.monkey = monkey.get();
    FrameDriver driver(*h.rt, h.ads.get(), h.host(), std::move(setup));
    if (!script.empty()) {
      Script s;
      std::string why;
      EXPECT_TRUE(Script::parse(script, s, why)) << why;
      driver.start(std::move(s));
    }
    long long ticks = 0;
    while (driver.tick() == FrameDriver::Progress::Running)
      if (++ticks > 10'000'000) return -1;
    EXPECT_EQ(driver.code(), 0) << driver.failure();
    return ticks;
  }

  Harness h;
  std::unique_ptr<Monkey> monkey;
};

TEST_F(MonkeyPlay, OneSeedIsOneRunAndAnotherSeedAnother) {
  play(300, 7);
  const std::vector<Line> first = h.lines;
  play(300, 7);
  ASSERT_EQ(h.lines.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(h.lines[i].text, first[i].text) << "line " << i;
    EXPECT_EQ(h.lines[i].time, first[i].time) << "line " << i;
  }
  const std::vector<std::string> seven = monkeyLines(h);
  play(300, 8);
  EXPECT_NE(monkeyLines(h), seven);
}

TEST_F(MonkeyPlay, PlaysEveryKindOfEventAndEndsAfterTheLastOneSettles) {
  play(400);
  EXPECT_EQ(monkey->events(), 400);
  const std::vector<std::string> lines = monkeyLines(h);
  for (const char* kind : {"monkey tap ", "monkey drag ", "monkey down ", "monkey move ", "monkey up", "monkey back",
                           "monkey network ", "monkey background "})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [kind](const std::string& l) { return l.rfind(kind, 0) == 0; }))
        << "no " << kind << "in 400 events";
  double last = 0;
  for (const Line& l : h.lines)
    if (l.text.rfind("monkey ", 0) == 0) last = l.time;
  // the last event may take a drag's frames and a pause, then the settle
  EXPECT_GE(h.rt->time() - last, Monkey::kSettle - 1e-9);
  EXPECT_LE(h.rt->time() - last, Monkey::kSettle + 6);
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

TEST_F(MonkeyPlay, TapsAimedAtAnObjectReachIt) {
  play(500);
  int aimed = 0;
  for (const std::string& l : monkeyLines(h))
    aimed += l.rfind("monkey tap small ", 0) == 0 || l.rfind("monkey drag small ", 0) == 0 ||
             l.rfind("monkey down small ", 0) == 0;
  // careful: the small pad is a tiny part of the screen, so random points alone would hardly ever hit it
  ASSERT_GT(aimed, 20);
  EXPECT_GE(h.count("pressed small"), aimed);
  EXPECT_GT(h.count("pressed wide"), 0);
}

TEST_F(MonkeyPlay, InTheBackgroundTheGameStandsStill) {
  const long long ticks = play(400);
  long long away = 0;
  for (const std::string& l : monkeyLines(h)) {
    int frames = 0;
    if (std::sscanf(l.c_str(), "monkey background %d", &frames) == 1) away += frames;
  }
  ASSERT_GT(away, 0);
  EXPECT_EQ(ticks, h.rt->frame() + away);
}

TEST_F(MonkeyPlay, LeavesTheGamesOwnRandomDrawsAsTheyAre) {
  play(200);
  std::vector<std::string> withMonkey;
  for (const std::string& l : h.gameLines())
    if (l.rfind("draw ", 0) == 0) withMonkey.push_back(l);
  const long long frames = h.rt->frame();
  h.lines.clear();
  h.boot(1);
  for (long long i = 0; i < frames; ++i) h.frame();
  std::vector<std::string> alone;
  for (const std::string& l : h.gameLines())
    if (l.rfind("draw ", 0) == 0) alone.push_back(l);
  EXPECT_EQ(withMonkey, alone);
}

TEST_F(MonkeyPlay, StartsWhenTheScriptIsOverAndTheRunEndsWithTheMonkey) {
  play(50, 1, "wait 2\nprobe small");
  const double probed = h.timeOf("probe small pos=(3.0000,2.0000,0.0000) screen=(856.0,216.0) rot=0.0000 "
                                 "scale=(1.0000,1.0000,1.0000) tint=(1.000,1.000,1.000,1.000) order=0 active=1");
  ASSERT_GE(probed, 2 - 1e-9);
  for (const Line& l : h.lines)
    if (l.text.rfind("monkey ", 0) == 0) {
      EXPECT_GE(l.time, probed) << l.text;
      break;
    }
  EXPECT_EQ(monkey->events(), 50);
}

TEST_F(MonkeyPlay, ClosesAFullScreenAdThatNeverClosesItself) {
  h.useAds(quickAds(1e9));
  h.boot(1);
  h.ads->setPauseWhileFullScreen(true);
  bool loaded = false, closed = false;
  const auto ad = h.ads->createInterstitial("unit");
  AdEvents handlers;
  handlers.loaded = [&loaded] { loaded = true; };
  handlers.closed = [&closed] { closed = true; };
  ad->setEvents(std::move(handlers));
  ad->load(AdRequest{});
  for (int i = 0; i < 10 && !loaded; ++i) h.frame();
  ASSERT_TRUE(loaded);
  ad->show();
  Monkey m(1, 20);
  FrameDriver::Setup setup;
  setup.monkey = &m;
  FrameDriver driver(*h.rt, h.ads.get(), h.host(), std::move(setup));
  for (long long ticks = 0; ticks < 100'000 && driver.tick() == FrameDriver::Progress::Running; ++ticks) {
  }
  EXPECT_TRUE(closed);
  EXPECT_EQ(h.count("monkey close ad"), 1);
  EXPECT_TRUE(m.finished());
  EXPECT_EQ(driver.code(), 0);
}

TEST_F(MonkeyPlay, WhenTheGameQuitsItIsOpenedAgainAndTheEventsGoOnAfreshThere) {
  h.scenes.add(2, "quits.json",
               scene({objectJson("exit", R"({"type":"Pad","quits":true},{"type":"BoxCollider","size":[16,4]})")}));
  Monkey m(3, 600);
  const int runs = playToTheEnd(h, m, 2, 3, 1, "quits.json");
  EXPECT_GT(runs, 3);
  EXPECT_EQ(h.count("monkey relaunch"), runs - 1);
  EXPECT_EQ(m.events(), 600);
  const std::vector<std::string> lines = monkeyLines(h);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "monkey relaunch") {
      // careful: the finger of the run before is gone with it, so the new run begins with no press held
      EXPECT_NE(lines[i + 1].rfind("monkey move ", 0), 0U) << "line " << i + 1;
      EXPECT_NE(lines[i + 1], "monkey up") << "line " << i + 1;
    }
}

struct OptionCase {
  std::vector<const char*> args;
  bool ok;
  long long events;
};

TEST(MonkeyOption, TakesAWholeNumberOfEventsInRange) {
  const OptionCase cases[] = {
      {{"--monkey", "5000"}, true, 5000},
      {{"--monkey", "1"}, true, 1},
      {{"--monkey", "1000000000"}, true, 1'000'000'000},
      {{"--monkey", "0"}, false, 0},
      {{"--monkey", "-3"}, false, 0},
      {{"--monkey", "1000000001"}, false, 0},
      {{"--monkey", "12x"}, false, 0},
      {{"--monkey", "1e3"}, false, 0},
      {{"--monkey"}, false, 0},
  };
  for (const OptionCase& c : cases) {
    std::vector<const char*> argv{"dough-to-door"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Options o;
    std::string why;
    const bool ok = parseOptions(static_cast<int>(argv.size()), argv.data(), o, why);
    const std::string shown = c.args.size() > 1 ? c.args[1] : "(none)";
    EXPECT_EQ(ok, c.ok) << shown << ": " << why;
    if (ok) EXPECT_EQ(o.monkey, c.events) << shown;
    else EXPECT_NE(why.find("--monkey"), std::string::npos) << shown << ": " << why;
  }
}

// What a frame may take, in processor time of the thread that steps it: a 60 Hz frame in an optimised build; the
// sanitizers' debug build runs several times slower, so it gets ten frames' worth, which still catches a frame stuck
// in a loop or a load gone quadratic.
#ifdef NDEBUG
constexpr double kFrameBudget = 1.0 / 60;
#else
constexpr double kFrameBudget = 10.0 / 60;
#endif

// careful: a few seconds a scene under the sanitizers on a two-core machine; scripts/monkey runs the long form
constexpr long long kEvents = 1200;
constexpr std::uint64_t kSeeds[] = {1, 2};

class ShippedSceneMonkey : public ::testing::TestWithParam<BuiltScene> {};

// Every listed scene under random input, with the stand-in ads SDK as the player sets it up: no error line, no
// frame over its budget (a sanitizer report or an uncaught exception ends the test binary).
TEST_P(ShippedSceneMonkey, TakesRandomInputWithoutAFault) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  for (const std::uint64_t seed : kSeeds) {
    const std::string where = s.file + " seed " + std::to_string(seed);
    Harness h(DTD_ASSET_DIR "/scenes");
    h.useAds(SimulatedAdsConfig{});
    Monkey monkey(seed, kEvents);
    playToTheEnd(h, monkey, s.index, seed, kFrameBudget, where);
    EXPECT_EQ(h.errors(), std::vector<std::string>{}) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedSceneMonkey, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
