#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dtd {

/// The files a run reads (the play script, the settings file, everything in the game's assets: scene data,
/// autoplay scripts, sounds, art), so that no output of the run is aimed at one of them, by any name: a symbolic
/// link or a hard link to an input is the input.
class RunInputs {
 public:
  /// One file the run reads, as messages call it ("the play script"); an empty path adds nothing.
  void addFile(std::string what, std::string path);
  /// A folder all of whose files the run may read, as messages call it ("the game's assets"); the device and inode
  /// of each file in it are taken now.
  void addFolder(std::string what, std::string path);
  /// Why output (as messages call it, "the log") written at path would overwrite an input, naming both; empty when
  /// it would not.
  std::string clash(const std::string& path, std::string_view output) const;
  /// Why a folder of outputs ("captures") may not be at dir: it is an input file, or lies among the inputs of a
  /// folder; empty when it may.
  std::string folderClash(const std::string& dir, std::string_view outputs) const;

  /// The most files taken from one folder: a folder given by mistake (a home folder) is not walked to its end.
  static constexpr std::size_t kMostFolderFiles = 100'000;

 private:
  struct Input {
    std::string what;
    std::string path;
  };
  using Identity = std::pair<unsigned long long, unsigned long long>;  // device, inode
  std::vector<Input> files_, folders_;
  std::map<Identity, std::pair<std::size_t, std::string>> inFolders_;  // a folder's place in folders_, the file
};

}  // namespace dtd
