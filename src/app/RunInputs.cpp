#include "app/RunInputs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace dtd {
namespace {

namespace fs = std::filesystem;

// The path of inside relative to folder, when inside is folder or lies in it (both as they really are, links
// followed); false otherwise or when either is not there.
bool within(const std::string& inside, const std::string& folder, fs::path& relative) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(inside, ec);
  if (ec) return false;
  const fs::path b = fs::canonical(folder, ec);
  if (ec) return false;
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ib != b.end()) return false;
  relative.clear();
  for (; ia != a.end(); ++ia) relative /= *ia;
  return true;
}

}  // namespace

void RunInputs::addFile(std::string what, std::string path) {
  if (!path.empty()) files_.push_back({std::move(what), std::move(path)});
}

void RunInputs::addFolder(std::string what, std::string path) {
  if (!path.empty()) folders_.push_back({std::move(what), std::move(path)});
}

std::string RunInputs::clash(const std::string& path, std::string_view output) const {
  const std::string overwrite = "; " + std::string(output) + " would overwrite it";
  std::error_code ec;
  for (const Input& in : files_)
    if (fs::equivalent(path, in.path, ec)) return path + ": is " + in.what + " " + in.path + overwrite;
  // careful: a new file among the assets is no input; one that is there is read by the game
  if (!fs::exists(path, ec)) return {};
  for (const Input& in : folders_)
    if (fs::path rel; within(path, in.path, rel))
      return path + ": is " + (fs::path(in.path) / rel).string() + " of " + in.what + overwrite;
  return {};
}

std::string RunInputs::folderClash(const std::string& dir, std::string_view outputs) const {
  std::error_code ec;
  for (const Input& in : files_)
    if (fs::equivalent(dir, in.path, ec))
      return dir + ": is " + in.what + " " + in.path + ", not a folder for " + std::string(outputs);
  for (const Input& in : folders_)
    if (fs::path rel; within(dir, in.path, rel))
      return dir + ": lies in " + in.what + " " + in.path + "; " + std::string(outputs) + " would be written among them";
  return {};
}

}  // namespace dtd
