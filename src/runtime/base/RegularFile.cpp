#include "runtime/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace dtd {
namespace {

// What a file that is not a regular one is, for a message; nullptr for a regular file.
const char* notAFile(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

}  // namespace

std::string cannotRead(const std::string& path, int cause) {
  return path + ": cannot be read" + (cause != 0 ? std::string(": ") + std::strerror(cause) : "");
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

bool RegularFile::open(const std::string& path, std::string& why) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // careful: the system reads a name only up to a NUL, so "a.svg" followed by a NUL and more would open a.svg
  if (path.find('\0') != std::string::npos) {
    why = path + ": cannot be read: a file name holds no NUL byte";
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = cannotRead(path, errno);
    return false;
  }
  if (const char* kind = notAFile(st.st_mode)) {
    why = path + ": is " + kind + ", not a file";
    return false;
  }
  // careful: non-blocking, so that a pipe put in the file's place after the check above cannot hang the open; the
  // second look, at what was opened, refuses it
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = cannotRead(path, errno);
    return false;
  }
  if (::fstat(fd, &st) != 0 || notAFile(st.st_mode)) {
    const int cause = errno;
    ::close(fd);
    why = notAFile(st.st_mode) ? path + ": is " + notAFile(st.st_mode) + ", not a file" : cannotRead(path, cause);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

long long RegularFile::read(void* into, std::size_t n) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, into, n);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

}  // namespace dtd
