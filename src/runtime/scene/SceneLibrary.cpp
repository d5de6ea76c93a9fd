#include "runtime/scene/SceneLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "runtime/base/JsonText.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneLimits.h"
#include "runtime/scene/ScenePlaces.h"
#include "runtime/base/TextFile.h"

namespace dtd {
namespace {

// careful: a scene file is read whole only when within the loader's limit, so a larger one costs nothing
bool readScene(const std::string& path, std::string& out, std::string& why) {
  return readTextFile(path, SceneLimits::kFileBytes, out, why);
}

}  // namespace

FileSceneLibrary::FileSceneLibrary(std::string dir) : dir_(std::move(dir)) {
  std::string text, why;
  const std::string list = dir_ + "/build.json";
  if (!readScene(list, text, why)) {
    problem_ = why;
    return;
  }
  nlohmann::json j;
  if (!parseJsonText(text, j, why)) {
    problem_ = list + ": " + why;
    return;
  }
  // only the first fault is told, so only its line is looked for
  auto report = [&](const std::string& key, const std::string& p) {
    if (problem_.empty()) problem_ = sceneSpot(list, jsonLines(text, {key}).front(), "", "", false) + ": " + p;
  };
  if (!j.is_object()) {
    report("", "not a JSON object of build index to file");
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const std::string file = value.is_string() ? value.get<std::string>() : "";
    // careful: a scene file name is a plain name in this folder, never a path elsewhere
    if (file.empty() || file.find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
        file.find("..") != std::string::npos) {
      report(key, "entry " + quote(key) + " is not a file name in this folder");
      continue;
    }
    try {
      std::size_t used = 0;
      const int index = std::stoi(key, &used);
      if (used != key.size()) throw std::invalid_argument(key);
      files_[index] = file;
    } catch (const std::exception&) {
      report(key, quote(key) + " is not a build index");
      continue;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dir_ + "/" + file, ec))
      report(key, "entry " + quote(key) + ": " + dir_ + "/" + file + " is missing or not a file");
  }
}

std::vector<int> FileSceneLibrary::indices() const {
  std::vector<int> out;
  for (const auto& entry : files_) out.push_back(entry.first);
  return out;
}

bool FileSceneLibrary::read(int index, std::string& fileName, std::string& text, std::string& why) const {
  const auto it = files_.find(index);
  if (it == files_.end()) return false;
  fileName = it->second;
  const std::string path = dir_ + "/" + it->second;
  if (readScene(path, text, why)) return true;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) why.clear();  // a file gone since the list was read needs no more words
  return false;
}

bool MemorySceneLibrary::read(int index, std::string& fileName, std::string& text, std::string&) const {
  const auto it = scenes_.find(index);
  if (it == scenes_.end()) return false;
  fileName = it->second.first;
  text = it->second.second;
  return true;
}

}  // namespace dtd
