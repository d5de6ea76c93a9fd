#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace dtd::test {

/// One entry of the shipped build list; a list that cannot be read is one entry with its problem.
struct BuiltScene {
  int index = -1;
  std::string file;
  std::string problem;
};

inline void PrintTo(const BuiltScene& s, std::ostream* os) { *os << s.file << " (build index " << s.index << ")"; }

/// The entries of assets/scenes/build.json in its order.
inline std::vector<BuiltScene> buildList() {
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

/// The scene file without its extension, as a test name ("mainmenu.json" → "mainmenu").
inline std::string sceneName(const ::testing::TestParamInfo<BuiltScene>& info) {
  std::string out = std::filesystem::path(info.param.file).stem().string();
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return out.empty() ? "unnamed" : out;
}

}  // namespace dtd::test
