#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace dtd {

/// A file written whole or not at all: under a temporary name in its own folder, renamed over its real name only once
/// every byte is written, so that a failed write (a full disk) leaves no cut file and whatever was there before as
/// it was. A path that is a device or a named pipe (/dev/null, /dev/full) is written in place; a symbolic link is
/// followed to the file it names. An existing file's permissions are kept.
class AtomicFile {
 public:
  AtomicFile() = default;
  /// Removes the temporary file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Starts writing path; false with "PATH: cannot be written: REASON" (the system's reason) in why.
  bool open(const std::string& path, std::string& why);
  /// Where to write while open; nullptr otherwise.
  std::FILE* stream() const { return file_; }
  /// The temporary file's name; empty when written in place or not open.
  const std::string& temporary() const { return temporary_; }
  /// Closes the stream and puts the file in place; false with "PATH: cannot be written: REASON" when a write, the
  /// close or the rename failed, the temporary file then removed and the file at path left as it was.
  bool commit(std::string& why);

 private:
  void discard();

  std::string path_;       // as the caller named it, for messages
  std::string target_;     // where the file goes, a link followed
  std::string temporary_;  // empty when written in place
  std::FILE* file_ = nullptr;
};

/// Writes bytes to path through an AtomicFile; false with why.
bool writeWholeFile(const std::string& path, std::span<const unsigned char> bytes, std::string& why);

}  // namespace dtd
