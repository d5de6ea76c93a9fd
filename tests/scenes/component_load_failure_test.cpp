#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "scenes/SceneHarness.h"

namespace dtd::test {
namespace {

// Every component type the shipped scenes name.
std::set<std::string> shippedComponentTypes() {
  std::set<std::string> types;
  for (const auto& file : std::filesystem::directory_iterator(std::string(DTD_ASSET_DIR) + "/scenes")) {
    std::ifstream in(file.path());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("objects")) continue;
    std::vector<const nlohmann::json*> pending{&doc["objects"]};
    while (!pending.empty()) {
      const nlohmann::json& objects = *pending.back();
      pending.pop_back();
      for (const auto& o : objects) {
        for (const auto& c : o.value("components", nlohmann::json::array())) types.insert(c.at("type").get<std::string>());
        if (o.contains("children")) pending.push_back(&o["children"]);
      }
    }
  }
  return types;
}

// A component is made before its fields are read; when one is bad the load fails, and the half-read component goes
// with its object. The ads manager and the music holder reach the runtime as they go, which once crashed the loader.
TEST(ComponentLoadFailure, ABadFieldOnAnyShippedComponentFailsTheLoadNamingIt) {
  const std::set<std::string> types = shippedComponentTypes();
  ASSERT_TRUE(types.count("MobAdsNetwork") && types.count("BgSoundController") && types.count("scene1"));
  for (const std::string& type : types) {
    SceneHarness h;
    h.scenes.add(1, "bad.json", scene({objectJson("x", "{\"type\":\"" + type + "\",\"notAField\":1}")}));
    Runtime& rt = h.prepare();
    EXPECT_FALSE(rt.boot(1)) << type;
    EXPECT_EQ(h.lastError(), "bad.json:1: object \"x\": field \"" + type + ".notAField\": unknown field") << type;
    EXPECT_EQ(rt.tryFind("x"), nullptr) << type;
  }
}

}  // namespace
}  // namespace dtd::test
