#include "runtime/SceneLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dtd {
namespace {

bool slurp(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

FileSceneLibrary::FileSceneLibrary(std::string dir) : dir_(std::move(dir)) {
  std::string text;
  const std::string list = dir_ + "/build.json";
  if (!slurp(list, text)) {
    problem_ = list + ": cannot be read";
    return;
  }
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    problem_ = list + ": not a JSON object of build index to file";
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const std::string file = value.is_string() ? value.get<std::string>() : "";
    // careful: a scene file name is a plain name in this folder, never a path elsewhere
    if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
      problem_ = list + ": entry \"" + key + "\" is not a file name in this folder";
      continue;
    }
    try {
      std::size_t used = 0;
      const int index = std::stoi(key, &used);
      if (used != key.size()) throw std::invalid_argument(key);
      files_[index] = file;
    } catch (const std::exception&) {
      problem_ = list + ": \"" + key + "\" is not a build index";
    }
  }
}

bool FileSceneLibrary::read(int index, std::string& fileName, std::string& text) const {
  const auto it = files_.find(index);
  if (it == files_.end()) return false;
  fileName = it->second;
  return slurp(dir_ + "/" + it->second, text);
}

bool MemorySceneLibrary::read(int index, std::string& fileName, std::string& text) const {
  const auto it = scenes_.find(index);
  if (it == scenes_.end()) return false;
  fileName = it->second.first;
  text = it->second.second;
  return true;
}

}  // namespace dtd
