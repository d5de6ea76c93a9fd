/*
 * Turns a folder of JSON recipes into synthesised sounds. Each file is read, parsed, checked
 * against the folder's totals and only then synthesised, so a refused file costs no buffer. A
 * fault in one file adds a problem line and the loop goes on with the next.
 */
#include "backends/sound/SoundFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/base/TextFile.h"
#include "backends/sound/SoundRecipe.h"
#include "backends/sound/SoundSynth.h"

namespace dtd {

SoundFolder SoundFolder::make(const std::string& dir, int sampleRate) {
  namespace fs = std::filesystem;
  SoundFolder folder;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // An error part way through the listing ends here too, and the files found so far are dropped.
  if (ec) {
    folder.problems.push_back(dir + ": no sound folder (" + ec.message() + ")");
    return folder;
  }
  // Directory order is unspecified; sorting makes the limits below leave out the same files each
  // time.
  std::sort(files.begin(), files.end());
  fs::path folderName = fs::path(dir).filename();
  // A trailing slash leaves filename() empty, so "a/sounds/" takes its name from the parent path,
  // "sounds".
  if (folderName.empty()) folderName = fs::path(dir).parent_path().filename();
  const SoundSynth synth(sampleRate);
  float seconds = 0, voices = 0;
  for (const fs::path& file : files) {
    const std::string shown = (folderName / file.filename()).string();
    if (folder.sounds.size() == kMostFiles) {
      folder.problems.push_back(shown + ": left out: the folder has more than " + std::to_string(kMostFiles) + " sounds");
      continue;
    }
    std::string text, why;
    SoundRecipe recipe;
    if (!readTextFile(file.string(), kFileBytes, text, why)) {
      // the reader names the whole path; the log names the folder and file, as for every other fault here
      folder.problems.push_back(shown + why.substr(std::min(why.size(), file.string().size())));
      continue;
    }
    if (!parseSoundRecipe(shown, text, recipe, why)) {
      folder.problems.push_back(why);
      continue;
    }
    // Only accepted sounds add to the totals. With 200 s taken, a 50 s file is left out but a
    // later 30 s one can still fit.
    if (seconds + recipe.seconds() > kMostSeconds || voices + recipe.voiceSeconds() > kMostVoiceSeconds) {
      folder.problems.push_back(shown + ": left out: the folder's sounds together would ask for more than " +
                                std::to_string(static_cast<int>(kMostSeconds)) + " s of sound or " +
                                std::to_string(static_cast<int>(kMostVoiceSeconds)) + " s of voices");
      continue;
    }
    seconds += recipe.seconds();
    voices += recipe.voiceSeconds();
    folder.sounds.push_back({file.stem().string(), synth.make(recipe), recipe.loop});
  }
  return folder;
}

}  // namespace dtd
