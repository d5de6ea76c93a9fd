#pragma once

#include <string>
#include <vector>

namespace dtd {

/// Every sound of a folder of sound files (`<id>.json`), synthesised; a file that cannot be read or made is left
/// out with one problem line naming the file and the field.
struct SoundFolder {
  /// One synthesised sound.
  struct Sound {
    std::string id;
    std::vector<float> samples;  ///< mono, in [-1, 1]
    bool loop = false;
  };

  std::vector<Sound> sounds;          ///< in id order
  std::vector<std::string> problems;  ///< one line per file left out, or for a folder that is not there

  /// Reads and synthesises every sound file in dir at the given sample rate.
  static SoundFolder make(const std::string& dir, int sampleRate);
};

}  // namespace dtd
