#include <filesystem>
#include <string>
#include <vector>

#include "app/BuildList.h"
#include "app/Harness.h"

namespace dtd::test {
namespace {

class ShippedScene : public ::testing::TestWithParam<BuiltScene> {};

// Every listed scene loads cleanly, without an error or warning line, and has an autoplay script, which plays to
// the end through the frame loop the headless player uses, with the stand-in ads SDK as the player configures it by
// default.
TEST_P(ShippedScene, LoadsAndPlaysItsAutoplay) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  h.boot(s.index);
  EXPECT_EQ(h.errors(), std::vector<std::string>{}) << s.file << " (build index " << s.index << ")";
  std::vector<std::string> warnings;
  for (const Line& l : h.lines)
    if (l.channel == Channel::Warning) warnings.push_back(l.text);
  EXPECT_EQ(warnings, std::vector<std::string>{}) << s.file << " (build index " << s.index << ")";
  const std::string script = std::string(DTD_ASSET_DIR) + "/autoplay/scene" + std::to_string(s.index) + ".txt";
  ASSERT_TRUE(std::filesystem::exists(script)) << s.file << " (build index " << s.index << ") has no autoplay script";
  EXPECT_EQ(h.play(autoplayScript(s.index)), "") << script << " on " << s.file;
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedScene, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
