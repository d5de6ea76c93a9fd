#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Harness.h"
#include "runtime/base/CheckedNumber.h"
#include "app/FrameDriver.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/flow/BuildIndex.h"

namespace dtd::test {
namespace {

// Loads another build index in its scene's n-th frame.
struct LoadAfter final : Component {
  static constexpr std::string_view kType = "LoadAfter";
  std::string_view typeName() const override { return kType; }
  void update() override {
    if (++frames == after) runtime().loadScene(to);
  }
  int after = 60;
  int to = 2;
  int frames = 0;
};

// Two scenes in memory: scene 1 ("a") loads scene 2 ("b") after one second. Each scene's autoplay script comes from
// the map; a build index missing from it has none.
class AutoplayChain : public ::testing::Test {
 protected:
  void SetUp() override {
    h.registry.add<LoadAfter>().field("after", &LoadAfter::after).field("to", &LoadAfter::to);
    h.scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"LoadAfter","after":60,"to":2})")}));
    h.scenes.add(2, "two.json", scene({objectJson("b", "")}));
  }
  int play(std::optional<double> until = {}) {
    h.lines.clear();
    h.boot(1);
    FrameDriver::Setup setup;
    setup.until = until;
    setup.endWhenIdle = true;
    setup.autoplay = [this](int index, std::string& file, std::string& text, std::string& why) {
      if (index == unreadable) why = "scene" + std::to_string(index) + ".txt: cannot be read";
      const auto it = scripts.find(index);
      if (it == scripts.end() || !why.empty()) return false;
      file = "scene" + std::to_string(index) + ".txt";
      text = it->second;
      return true;
    };
    FrameDriver driver(*h.rt, nullptr, h.host(), std::move(setup));
    // careful: a broken end rule would run for ever; five minutes of game time is more than any case takes
    for (int frames = 0; frames < 5 * 60 * 60 && driver.tick() == FrameDriver::Progress::Running; ++frames) {
    }
    failure = driver.failure();
    return driver.code();
  }
  // The probe and load lines in order, each as its first two words and its time.
  std::vector<std::pair<std::string, double>> marks() const {
    std::vector<std::pair<std::string, double>> out;
    for (const Line& l : h.lines) {
      if (l.text.rfind("probe ", 0) != 0 && l.text.rfind("load ", 0) != 0) continue;
      out.emplace_back(l.text.substr(0, l.text.find(' ', l.text.find(' ') + 1)), l.time);
    }
    return out;
  }
  static std::vector<std::string> words(const std::vector<std::pair<std::string, double>>& marks) {
    std::vector<std::string> out;
    for (const auto& m : marks) out.push_back(m.first);
    return out;
  }

  Harness h;
  std::map<int, std::string> scripts;
  int unreadable = -1;  // this index has a script that cannot be read
  std::string failure;
};

TEST_F(AutoplayChain, EachLoadedSceneRunsItsOwnScriptAndTheOneBeforeStopsAtTheLoad) {
  // careful: had scene 1's script gone on past the load, its second probe would fail, as "a" is gone
  scripts[1] = "wait 0.5\nprobe a\nwait 1\nprobe a";
  scripts[2] = "probe b\nwait 0.25\nprobe b";
  EXPECT_EQ(play(), 0) << failure;
  const auto m = marks();
  EXPECT_EQ(words(m), (std::vector<std::string>{"probe a", "load 2", "probe b", "probe b"}));
  ASSERT_EQ(m.size(), 4u);
  EXPECT_NEAR(m[2].second, m[1].second, 1e-9) << "scene 2's script begins before the scene's first frame";
  EXPECT_NEAR(h.rt->time() - m[3].second, FrameDriver::kIdleEnd, 0.02)
      << "after the last script, the run ends when no load has come for a minute of game time";
}

TEST_F(AutoplayChain, TheRunEndsOnTimeWhenNoScriptOrLoadComes) {
  struct Case {
    const char* what;
    std::map<int, std::string> scripts;
    std::optional<double> until;
    double end;
  };
  const Case cases[] = {
      {"a scene without a script runs, then the idle minute ends the run", {{1, "wait 0.5"}}, {}, 1 + 60},
      {"no script at all: scene 1 loads scene 2 on its own", {}, {}, 1 + 60},
      {"--until ends the run at its time, idle or not", {{2, "wait 0.5"}}, 90.0, 90},
  };
  for (const Case& c : cases) {
    scripts = c.scripts;
    EXPECT_EQ(play(c.until), 0) << c.what << ": " << failure;
    EXPECT_NEAR(h.rt->time(), c.end, 0.02) << c.what;
    EXPECT_EQ(h.rt->buildIndex(), 2) << c.what;
  }
}

TEST_F(AutoplayChain, ScenesLeadingRoundInACircleEndTheRunWithAMessage) {
  struct Case {
    const char* what;
    int oneLoads, twoLoads;  // where scenes 1 and 2 lead, each a second after it loads
    int circle;              // the build index that loads again and again
  };
  const Case cases[] = {
      {"a scene that loads itself", 1, 2, 1},
      {"two scenes that load each other", 2, 1, 1},
      {"a scene that leads into one loading itself", 2, 2, 2},
  };
  for (const Case& c : cases) {
    h.scenes.add(1, "one.json",
                 scene({objectJson("a", R"({"type":"LoadAfter","after":60,"to":)" + std::to_string(c.oneLoads) + "}")}));
    h.scenes.add(2, "two.json",
                 scene({objectJson("b", R"({"type":"LoadAfter","after":60,"to":)" + std::to_string(c.twoLoads) + "}")}));
    scripts = {{1, "wait 0.5"}, {2, "wait 0.5"}};
    EXPECT_EQ(play(), 1) << c.what;
    EXPECT_EQ(failure, "build index " + std::to_string(c.circle) + " loaded " +
                           std::to_string(FrameDriver::kLoadsInACircle) +
                           " times with no player to choose: the scenes lead round in a circle")
        << c.what;
    EXPECT_LT(h.rt->time(), 2 * FrameDriver::kLoadsInACircle + 1) << c.what << ": the run ended at the circle";
  }
}

// With no player to tap around it, a scene that will not load ends a headless autoplay then, naming why, instead of
// idling out with exit 0 on the scene before.
TEST_F(AutoplayChain, ALoadRefusedOnTheWayEndsTheRunWithItsCause) {
  struct Case {
    const char* what;
    int to;
    std::string failure;
  };
  const Case cases[] = {
      {"an index without scene data", 99, "a scene load was refused: no scene data for build index 99"},
      {"scene data that does not load", 3,
       "a scene load was refused: three.json:1: object \"c\": field \"type\": unknown component type \"Nope\""},
  };
  h.scenes.add(3, "three.json", scene({objectJson("c", R"({"type":"Nope"})")}));
  for (const Case& c : cases) {
    h.scenes.add(1, "one.json",
                 scene({objectJson("a", R"({"type":"LoadAfter","after":60,"to":)" + std::to_string(c.to) + "}")}));
    scripts = {{1, "wait 0.5"}};
    EXPECT_EQ(play(), 1) << c.what;
    EXPECT_EQ(failure, c.failure) << c.what;
    EXPECT_NEAR(h.rt->time(), 1, 0.02) << c.what << ": the run ended at the refusal";
  }
}

TEST_F(AutoplayChain, AFailingScriptEndsTheRunNamingItsSceneFileAndLine) {
  struct Case {
    const char* script;  // nullptr: there is one, but it cannot be read
    const char* failure;
  };
  const Case cases[] = {
      {"wait 0.1\ntap nobody", "scene2.txt: line 2: tap: object \"nobody\" not found"},
      {"probe b\nuntil \"never\" 0.5", "scene2.txt: line 2: until: \"never\" not seen within 0.5 s"},
      {"wait 0.1\nwait soon", "scene2.txt: line 2: bad arguments for wait: seconds from 0 to 604800, not \"soon\""},
      {nullptr, "scene2.txt: cannot be read"},
  };
  for (const Case& c : cases) {
    scripts = {{1, "wait 0.5\nprobe a"}};
    if (c.script) scripts[2] = c.script;
    unreadable = c.script ? -1 : 2;
    EXPECT_EQ(play(), 1) << c.failure;
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(words(marks()).front(), "probe a") << "the first scene's script ran before";
    EXPECT_LT(h.rt->time(), 2) << "the run ended at the failure";
  }
}

// The main menu with the stand-in ads SDK, an interstitial shown half a second in that stays up for closeAfter.
class HeldByAnAd : public ::testing::Test {
 protected:
  HeldByAnAd() : h(DTD_ASSET_DIR "/scenes") {}
  // Plays until the driver ends the run (or a cap far past every case); the frames ticked.
  long long play(double closeAfter, FrameDriver::Setup setup) {
    h.useAds(quickAds(closeAfter));
    h.boot(build::kMainMenu);
    h.run(0.5);
    MobAdsNetwork::Instance(*h.rt)->ShowInterstitial();
    FrameDriver driver(*h.rt, h.ads.get(), h.host(), std::move(setup));
    long long ticks = 1;
    for (; ticks < 10 * 60 * 60 && driver.tick() == FrameDriver::Progress::Running; ++ticks) {
    }
    EXPECT_EQ(driver.code(), 0) << driver.failure();
    return ticks;
  }
  Harness h;
};

TEST_F(HeldByAnAd, TheRunEndsAtItsLimitCountingTheFramesTheAdHolds) {
  struct Case {
    const char* what;
    double closeAfter;
    bool idle;          // an idle autoplay without until, else until 10
    double ticked;      // seconds of frames the driver ticked
    double gameTime;    // where the game's clock stood at the end
  };
  const Case cases[] = {
      {"an ad that never closes: until still ends the run", kLongestSeconds, false, 9.5, 0.5},
      {"an ad that never closes: so does the idle minute", kLongestSeconds, true, 60, 0.5},
      {"an ad of two seconds: held time counts, game time stops short of until", 2, false, 9.5, 8},
  };
  for (const Case& c : cases) {
    FrameDriver::Setup setup;
    if (c.idle) {
      setup.autoplay = [](int, std::string&, std::string&, std::string&) { return false; };
      setup.endWhenIdle = true;
    } else {
      setup.until = 10;
    }
    const long long ticks = play(c.closeAfter, std::move(setup));
    EXPECT_NEAR(static_cast<double>(ticks) * Runtime::kFrameDuration, c.ticked, 0.05) << c.what;
    EXPECT_NEAR(h.rt->time(), c.gameTime, 0.05) << c.what;
    EXPECT_EQ(h.ads->paused(), c.closeAfter > 10) << c.what;
  }
}

// A paused game's frames count for the limits and the periodic screenshots as any others: a run paused for good
// still ends at --until, and its captures go on showing the panel.
TEST(PausedFrames, CountForTheLimitsAndThePeriodicScreenshots) {
  Harness h(DTD_ASSET_DIR "/scenes");
  h.boot(4);
  FrameDriver::Setup setup;
  setup.until = 5;
  setup.captureFolder = "captures";
  setup.captureEvery = 1;
  std::vector<std::string> shots;
  FrameDriver::Host host = h.host();
  host.screenshot = [&](const std::string& file, std::string&) {
    shots.push_back(file);
    return true;
  };
  FrameDriver driver(*h.rt, nullptr, std::move(host), std::move(setup));
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse("wait 0.5\ntap pause\nwait 600", script, why)) << why;
  driver.start(std::move(script));
  long long ticks = 0;
  while (ticks < 60 * 60 && driver.tick() == FrameDriver::Progress::Running) ++ticks;
  EXPECT_EQ(driver.code(), 0) << driver.failure();
  EXPECT_NEAR(static_cast<double>(ticks) * Runtime::kFrameDuration, 5, 0.05) << "the run ended at --until";
  EXPECT_NEAR(h.rt->time(), 32 * Runtime::kFrameDuration, 1e-9) << "the game stood still from the frame after the tap";
  EXPECT_EQ(shots, (std::vector<std::string>{"captures/frame-000060.png", "captures/frame-000120.png",
                                             "captures/frame-000180.png", "captures/frame-000240.png",
                                             "captures/frame-000300.png"}));
}

}  // namespace
}  // namespace dtd::test
