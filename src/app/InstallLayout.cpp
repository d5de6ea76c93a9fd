/*
 * Works out where the player's parts lie from the folder of its executable. The list functions
 * only build candidate paths, in order of preference, without touching the disk; findAssetFolder()
 * then tests the ones it is given and returns the first that fits.
 */
#include "app/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace dtd {
namespace {

namespace fs = std::filesystem;

// From /usr/bin, ../share/x gives /usr/share/x. The .. is resolved in the text alone, without
// following links; an absolute second part replaces the folder.
std::string under(const std::string& folder, const std::string& relative) {
  return (fs::path(folder) / relative).lexically_normal().string();
}

}  // namespace

InstallLayout installLayout() { return {DTD_INSTALLED_ASSETS, DTD_INSTALLED_WINDOW_LIBRARY}; }

std::string executableFolder() {
#if defined(__EMSCRIPTEN__)
  return "/";
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? "." : self.parent_path().string();
#endif
}

std::vector<std::string> assetFolders(const std::string& executableFolder, const InstallLayout& layout) {
  return {under(executableFolder, layout.assets), under(executableFolder, "assets")};
}

std::vector<std::string> windowLibraryFiles(const std::string& executableFolder, const InstallLayout& layout,
                                            const std::string& fileName) {
  return {under(executableFolder, fileName), under(under(executableFolder, layout.windowLibrary), fileName)};
}

std::string findAssetFolder(const std::vector<std::string>& folders, std::string& why) {
  std::string looked;
  for (const std::string& folder : folders) {
    std::error_code error;
    // With the error argument, a folder that cannot be read counts as a miss instead of throwing.
    if (fs::is_regular_file(fs::path(folder) / "scenes" / "build.json", error)) return folder;
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  why = "the game's assets are not where it looked (" + looked +
        ": no scenes/build.json); give their folder with --assets DIR";
  return {};
}

}  // namespace dtd
