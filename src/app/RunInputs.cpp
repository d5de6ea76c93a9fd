#include "app/RunInputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace dtd {
namespace {

namespace fs = std::filesystem;

// A folder's links lead round in a circle no deeper than this.
constexpr int kDeepestFolder = 32;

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

// The device and inode of the regular file at path (a link followed); nothing when there is none.
std::optional<std::pair<unsigned long long, unsigned long long>> identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::pair<unsigned long long, unsigned long long>(st.st_dev, st.st_ino);
}

}  // namespace

void RunInputs::addFile(std::string what, std::string path) {
  if (!path.empty()) files_.push_back({std::move(what), std::move(path)});
}

void RunInputs::addFolder(std::string what, std::string path) {
  if (path.empty()) return;
  std::error_code ec;
  std::size_t taken = 0;
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::follow_directory_symlink |
                                                            fs::directory_options::skip_permission_denied,
                                                  ec);
       !ec && it != fs::recursive_directory_iterator() && taken < kMostFolderFiles; it.increment(ec)) {
    if (it.depth() >= kDeepestFolder) it.disable_recursion_pending();
    if (const auto id = identity(it->path().string())) {
      inFolders_.emplace(*id, std::make_pair(folders_.size(), it->path().string()));
      ++taken;
    }
  }
  folders_.push_back({std::move(what), std::move(path)});
}

std::string RunInputs::clash(const std::string& path, std::string_view output) const {
  const std::string overwrite = "; " + std::string(output) + " would overwrite it";
  std::error_code ec;
  for (const Input& in : files_)
    if (fs::equivalent(path, in.path, ec)) return path + ": is " + in.what + " " + in.path + overwrite;
  if (const auto id = identity(path))
    if (const auto it = inFolders_.find(*id); it != inFolders_.end())
      return path + ": is " + it->second.second + " of " + folders_[it->second.first].what + overwrite;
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
