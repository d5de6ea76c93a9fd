#pragma once

#include <string>
#include <vector>

namespace dtd {

/// Where an installed player keeps its parts, relative to the folder of its executable (the build's GNU install
/// folders: bin/ beside share/ and lib/). A build folder keeps both beside the executable instead: the window library
/// itself, and a link named assets to the source tree's.
struct InstallLayout {
  std::string assets;         ///< the asset folder, e.g. "../share/dough-to-door"
  std::string windowLibrary;  ///< the window library's folder, e.g. "../lib/dough-to-door"
};

/// The layout this build installs.
InstallLayout installLayout();

/// The folder of the running executable, links followed; "." when it cannot be told. In a page, the root of its
/// packed files.
std::string executableFolder();

/// The folders the player looks for its assets in, in order: the installed place, then the build folder's link.
std::vector<std::string> assetFolders(const std::string& executableFolder, const InstallLayout& layout);

/// The places the player looks for its window library file in, in order: beside it, then the installed place.
std::vector<std::string> windowLibraryFiles(const std::string& executableFolder, const InstallLayout& layout,
                                            const std::string& fileName);

/// The first folder that holds the game's assets (its build list, scenes/build.json); empty, with why naming every
/// folder looked in and --assets, when none does.
std::string findAssetFolder(const std::vector<std::string>& folders, std::string& why);

}  // namespace dtd
