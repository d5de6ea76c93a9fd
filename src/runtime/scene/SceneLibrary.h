#pragma once

#include <map>
#include <string>
#include <vector>

namespace dtd {

/// Where scene data comes from, by build index.
class SceneLibrary {
 public:
  virtual ~SceneLibrary() = default;
  virtual bool has(int index) const = 0;
  /// Reads the scene data of an index: the file name (for errors, set when the index has one) and its text. False
  /// when unreadable, with the cause in why when the file is there but cannot be taken (too large, no regular file).
  virtual bool read(int index, std::string& fileName, std::string& text, std::string& why) const = 0;
  /// The lowest build index that has scene data, or -1.
  virtual int lowest() const = 0;
};

/// Scene files listed by build index in a build list (`build.json` beside them).
class FileSceneLibrary final : public SceneLibrary {
 public:
  /// Reads the build list in dir; a missing or broken list gives a library with no scenes. problem() names the
  /// first fault: the list unreadable or malformed (with its line and column), an entry that is no build index
  /// or file name, or a listed file that is not there.
  explicit FileSceneLibrary(std::string dir);
  bool has(int index) const override { return files_.count(index) != 0; }
  bool read(int index, std::string& fileName, std::string& text, std::string& why) const override;
  int lowest() const override { return files_.empty() ? -1 : files_.begin()->first; }
  /// The build indices the list has, lowest first.
  std::vector<int> indices() const;
  /// Why the build list could not be read; empty when it was.
  const std::string& problem() const { return problem_; }

 private:
  std::string dir_;
  std::map<int, std::string> files_;
  std::string problem_;
};

/// Scene data held in memory; tests build fixture scenes with it.
class MemorySceneLibrary final : public SceneLibrary {
 public:
  void add(int index, std::string name, std::string text) { scenes_[index] = {std::move(name), std::move(text)}; }
  bool has(int index) const override { return scenes_.count(index) != 0; }
  bool read(int index, std::string& fileName, std::string& text, std::string& why) const override;
  int lowest() const override { return scenes_.empty() ? -1 : scenes_.begin()->first; }

 private:
  std::map<int, std::pair<std::string, std::string>> scenes_;
};

}  // namespace dtd
