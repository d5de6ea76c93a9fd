/*
 * Lists a folder's JSON files, then reads, parses and synthesises them one by one, so that a bad
 * file costs one problem line and not the other sounds.
 */
#include "backends/sdl/SoundFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "backends/sdl/SoundRecipe.h"
#include "backends/sdl/SoundSynth.h"

namespace dtd {

SoundFolder SoundFolder::make(const std::string& dir, int sampleRate) {
  namespace fs = std::filesystem;
  SoundFolder folder;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // A listing that breaks off midway also ends here, with no sounds rather than some.
  if (ec) {
    folder.problems.push_back(dir + ": no sound folder (" + ec.message() + ")");
    return folder;
  }
  // Directory iteration order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  fs::path folderName = fs::path(dir).filename();
  // A trailing slash leaves the filename empty: "assets/sounds/" has the parent path
  // "assets/sounds", which gives "sounds".
  if (folderName.empty()) folderName = fs::path(dir).parent_path().filename();
  const SoundSynth synth(sampleRate);
  for (const fs::path& file : files) {
    const std::string shown = (folderName / file.filename()).string();
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    SoundRecipe recipe;
    std::string why;
    if (!in || !parseSoundRecipe(text.str(), recipe, why)) {
      folder.problems.push_back(shown + ": " + (in ? why : "cannot be read"));
      continue;
    }
    folder.sounds.push_back({file.stem().string(), synth.make(recipe), recipe.loop});
  }
  return folder;
}

}  // namespace dtd
