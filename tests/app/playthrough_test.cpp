#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/FrameDriver.h"
#include "game/flow/BuildIndex.h"

namespace dtd::test {
namespace {

// The whole game as the headless player plays it: every scene that loads starts its own autoplay script, and the
// run is over when the main menu is back.
struct PlayThrough {
  explicit PlayThrough(int start, const std::string& startScript = {}) : h(DTD_ASSET_DIR "/scenes") {
    h.useAds(SimulatedAdsConfig{});
    h.boot(start);
    FrameDriver::Setup s;
    s.autoplay = [](int index, std::string& file, std::string& text, std::string&) {
      file = std::string(DTD_ASSET_DIR) + "/autoplay/scene" + std::to_string(index) + ".txt";
      if (!std::filesystem::exists(file)) return false;
      text = autoplayScript(index);
      return true;
    };
    s.endWhenIdle = true;
    s.endAtReturnTo = build::kMainMenu;
    FrameDriver driver(*h.rt, h.ads.get(), h.host(), s);
    if (!startScript.empty()) {
      Script script;
      std::string why;
      EXPECT_TRUE(Script::parse(startScript, script, why)) << why;
      driver.start(std::move(script));
    }
    code = driver.run();
    failure = driver.failure();
  }
  // The build indices loaded, in order.
  std::vector<int> loads() const {
    std::vector<int> out;
    for (const Line& l : h.lines)
      if (l.channel == Channel::Trace && l.text.rfind("load ", 0) == 0) out.push_back(std::stoi(l.text.substr(5)));
    return out;
  }
  Harness h;
  int code = -1;
  std::string failure;
};

TEST(PlayThrough, FromTheMenuThroughEverySceneToTheEndScreenAndHome) {
  const PlayThrough p(build::kMainMenu);
  ASSERT_EQ(p.code, 0) << p.failure;
  EXPECT_EQ(p.h.errors(), std::vector<std::string>{});
  // Scene 6's Next asks the loading screen twice in one frame (its selector and its own play); one load follows.
  EXPECT_EQ(p.loads(), (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 10, 7, 8, 9, 0}));
  EXPECT_EQ(p.h.rt->buildIndex(), build::kMainMenu);
  EXPECT_GT(p.h.timeOf("load 0"), p.h.timeOf("step scene9.rateUs")) << "Rate is tapped, then Home";
  EXPECT_EQ(p.h.count("step scene9.rateUs"), 1);
  EXPECT_EQ(p.h.count("step scene9.replay"), 0);
}

TEST(PlayThrough, TheTomatoVariantFromScene5LeadsOnToScene7) {
  std::string scene5 = autoplayScript(5);
  const std::size_t next = scene5.rfind("tap next");
  ASSERT_NE(next, std::string::npos);
  scene5.replace(next, 8, "tap tomato");
  const PlayThrough p(5, scene5);
  ASSERT_EQ(p.code, 0) << p.failure;
  EXPECT_EQ(p.h.errors(), std::vector<std::string>{});
  EXPECT_EQ(p.loads(), (std::vector<int>{10, 11, 10, 7, 8, 9, 0})) << "the variant's own play only clicks";
  EXPECT_EQ(p.h.count("step scene61.play"), 1);
  EXPECT_EQ(p.h.count("step scene6.play"), 0);
}

TEST(PlayThrough, SameSeedSameRunLineForLine) {
  const PlayThrough a(build::kMainMenu), b(build::kMainMenu);
  ASSERT_EQ(a.h.lines.size(), b.h.lines.size());
  for (std::size_t i = 0; i < a.h.lines.size(); ++i) {
    ASSERT_EQ(a.h.lines[i].text, b.h.lines[i].text) << "line " << i;
    ASSERT_EQ(a.h.lines[i].time, b.h.lines[i].time) << "line " << i;
  }
}

}  // namespace
}  // namespace dtd::test
