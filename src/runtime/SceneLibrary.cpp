/*
 * Maps build indexes to scene texts, held either as files in one folder or in memory. The file
 * version reads build.json once when it is made and keeps the index-to-name table, while the scene
 * files themselves are read afresh on each read call. Trouble with the list does not throw: the
 * first problem is kept as text in problem_, and the good entries remain usable.
 */
#include "runtime/SceneLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/JsonText.h"
#include "runtime/Quote.h"
#include "runtime/SceneLimits.h"

namespace dtd {
namespace {

// Reads at most SceneLimits::kFileBytes + 1 bytes: enough for the loader to tell a file past the limit, without
// reading all of it.
bool slurp(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, SceneLimits::kFileBytes + 1)));
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  // Cut to what was really read, in case the file shrank after its size was taken. Such a short
  // read sets the stream's fail state but not bad, so it still counts as success.
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace

FileSceneLibrary::FileSceneLibrary(std::string dir) : dir_(std::move(dir)) {
  std::string text;
  const std::string list = dir_ + "/build.json";
  if (!slurp(list, text)) {
    problem_ = list + ": cannot be read";
    return;
  }
  if (text.size() > SceneLimits::kFileBytes) {
    problem_ = list + ": larger than " + std::to_string(SceneLimits::kFileBytes) + " bytes";
    return;
  }
  nlohmann::json j;
  std::string why;
  if (!parseJsonText(text, j, why)) {
    problem_ = list + ": malformed JSON at " + why;
    return;
  }
  if (!j.is_object()) {
    problem_ = list + ": not a JSON object of build index to file";
    return;
  }
  auto report = [this](std::string p) {
    // Later problems are dropped, so the text names the first one met.
    if (problem_.empty()) problem_ = std::move(p);
  };
  for (const auto& [key, value] : j.items()) {
    const std::string file = value.is_string() ? value.get<std::string>() : "";
    // careful: a scene file name is a plain name in this folder, never a path elsewhere
    if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
      report(list + ": entry " + quote(key) + " is not a file name in this folder");
      continue;
    }
    try {
      std::size_t used = 0;
      const int index = std::stoi(key, &used);
      // stoi stops at the first character that is no digit: for "3x" it returns 3 with used at 1,
      // and the key's length of 2 exposes the rest.
      if (used != key.size()) throw std::invalid_argument(key);
      files_[index] = file;
    } catch (const std::exception&) {
      report(list + ": " + quote(key) + " is not a build index");
      continue;
    }
    std::error_code ec;
    // A missing file is reported, but its entry stays in files_; read looks at the disk again and
    // fails then if it is still absent.
    if (!std::filesystem::is_regular_file(dir_ + "/" + file, ec))
      report(list + ": entry " + quote(key) + ": " + dir_ + "/" + file + " is missing or not a file");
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
