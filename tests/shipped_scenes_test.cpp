#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"

namespace dtd::test {
namespace {

// One entry of the shipped build list; a list that cannot be read is one entry with its problem.
struct BuiltScene {
  int index = -1;
  std::string file;
  std::string problem;
};

void PrintTo(const BuiltScene& s, std::ostream* os) { *os << s.file << " (build index " << s.index << ")"; }

std::vector<BuiltScene> buildList() {
  const std::string path = std::string(DTD_ASSET_DIR) + "/scenes/build.json";
  std::ifstream in(path);
  if (!in) return {{-1, "build_json", path + ": cannot be read"}};
  const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_object() || list.empty()) return {{-1, "build_json", path + ": not an object of build indices"}};
  std::vector<BuiltScene> out;
  for (const auto& [key, file] : list.items()) {
    if (!file.is_string()) return {{-1, "build_json", path + ": the entry for " + key + " is not a file name"}};
    try {
      out.push_back({std::stoi(key), file.get<std::string>(), ""});
    } catch (const std::exception&) {
      return {{-1, "build_json", path + ": " + key + " is not a build index"}};
    }
  }
  return out;
}

// The scene file without its extension, as a test name ("mainmenu.json" → "mainmenu").
std::string sceneName(const ::testing::TestParamInfo<BuiltScene>& info) {
  std::string out = std::filesystem::path(info.param.file).stem().string();
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return out.empty() ? "unnamed" : out;
}

class ShippedScene : public ::testing::TestWithParam<BuiltScene> {};

// Every listed scene loads cleanly, without an error or warning line, and its autoplay script, if it has one,
// plays to the end through the frame loop the headless player uses, with the stand-in ads SDK as the player
// configures it by default.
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
  if (!std::filesystem::exists(script)) return;
  EXPECT_EQ(h.play(autoplayScript(s.index)), "") << script << " on " << s.file;
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedScene, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
