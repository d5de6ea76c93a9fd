#pragma once

#include <cstddef>
#include <cstdint>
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

  static constexpr std::uintmax_t kFileBytes = 64 * 1024;  ///< a larger sound file is refused before it is read
  static constexpr std::size_t kMostFiles = 64;
  static constexpr float kMostSeconds = 240;       ///< of buffers, all sounds together: what the folder holds
  static constexpr float kMostVoiceSeconds = 240;  ///< of voices, all sounds together: what making them costs

  std::vector<Sound> sounds;          ///< in id order
  std::vector<std::string> problems;  ///< one line per file left out, or for a folder that is not there

  /// Reads and synthesises every sound file in dir at the given sample rate; files past the folder's limits (taken in
  /// id order) are left out.
  static SoundFolder make(const std::string& dir, int sampleRate);
};

}  // namespace dtd
