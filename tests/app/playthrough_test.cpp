#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/BuildList.h"
#include "app/Harness.h"
#include "app/FrameDriver.h"
#include "game/flow/BuildIndex.h"
#include "scenes/SceneRoute.h"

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

// The loads a play-through asks for, as the scene data leads: the menu's Play, the route on from it, and the end
// screen's Home, which its autoplay taps.
std::vector<int> menuToMenu() {
  std::vector<int> route{build::kFirstScene};
  for (const int index : routeFrom(build::kFirstScene)) route.push_back(index);
  route.push_back(build::kMainMenu);
  return route;
}

TEST(PlayThrough, FromTheMenuThroughEverySceneToTheEndScreenAndHome) {
  const PlayThrough p(build::kMainMenu);
  ASSERT_EQ(p.code, 0) << p.failure;
  EXPECT_EQ(p.h.errors(), std::vector<std::string>{});
  // Scene 6's Next asks the loading screen twice in one frame (its selector and its own play); one load follows.
  EXPECT_EQ(p.loads(), menuToMenu());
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
  std::vector<int> route = routeFrom(5, "tomato");
  route.push_back(build::kMainMenu);
  EXPECT_EQ(p.loads(), route) << "the variant's own play only clicks";
  EXPECT_EQ(p.h.count("step scene61.play"), 1);
  EXPECT_EQ(p.h.count("step scene6.play"), 0);
}

// Between them the two routes pass through every scene of the build list, so the play-throughs play them all.
TEST(PlayThrough, TheRoutesReachEveryBuiltScene) {
  std::set<int> reached{build::kMainMenu};
  for (const std::vector<int>& route : {menuToMenu(), routeFrom(5, "tomato")})
    reached.insert(route.begin(), route.end());
  std::set<int> built;
  for (const BuiltScene& s : buildList()) built.insert(s.index);
  EXPECT_EQ(reached, built);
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
