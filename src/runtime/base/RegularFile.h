#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dtd {

/// "PATH: cannot be read: REASON", the reason the system's text for the error number cause (none for 0).
std::string cannotRead(const std::string& path, int cause);

/// A file opened for reading only once it is known to be a regular file: a named pipe, device, socket or directory
/// is refused before anything could block on it. Closed with the object.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  /// Opens path; false with "PATH: is a named pipe, not a file" (or a directory, a device, a socket) or
  /// "PATH: cannot be read: REASON" (the system's reason) in why.
  bool open(const std::string& path, std::string& why);
  /// Its length in bytes when it was opened.
  std::uintmax_t size() const { return size_; }
  /// Reads up to n bytes at the current place; how many were read (0 at the end), -1 on a read error.
  long long read(void* into, std::size_t n);

 private:
  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace dtd
