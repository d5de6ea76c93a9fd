/*
 * Writes a file under a temporary name beside its target and renames it into place on commit.
 * open() picks the target and creates the temporary file, the caller writes to stream(), and
 * commit() flushes, closes and renames. Whatever ends without a commit goes through discard(),
 * which removes the temporary file. Existing paths that are neither regular files nor directories
 * are opened directly and have no temporary name.
 */
#include "runtime/base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dtd {
namespace {

// A cause of 0 means the failing call left no errno, so a general reason is given.
std::string cannot(const std::string& path, int cause) {
  return path + ": cannot be written: " + (cause != 0 ? std::strerror(cause) : "the write failed");
}

// names tried for the temporary file before giving up: another writer of the same file may hold one
constexpr int kNamesTried = 100;

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open(const std::string& path, std::string& why) {
  discard();
  path_ = path;
  target_ = path;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // ENOENT just means a new file; any other failure leaves it unknown what is at path.
  if (!exists && errno != ENOENT) {
    why = cannot(path, errno);
    return false;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    why = cannot(path, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // careful: a device or a pipe cannot be renamed over; it takes the bytes as they come
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) why = cannot(path, errno);
    return file_ != nullptr;
  }
  if (exists) {
    // a file that may not be written stays so, even though its folder would let it be replaced
    if (::access(path.c_str(), W_OK) != 0) {
      why = cannot(path, errno);
      return false;
    }
    std::error_code ec;
    // The rename must replace the file a link points to, not the link itself.
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    if (!ec) target_ = real.string();
  }
  for (int n = 0;; ++n) {
    temporary_ = target_ + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    // O_EXCL makes the call fail if the name exists, so another writer's temporary file is never
    // opened; the next number is tried instead.
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == EEXIST && n < kNamesTried) continue;
    if (fd >= 0) {
      // The mode given to open() is cut by the umask, so the old permissions are set explicitly.
      if (exists) ::fchmod(fd, st.st_mode & 07777);
      file_ = ::fdopen(fd, "w");
      if (file_) return true;
    }
    // Saved first, as close and unlink may overwrite errno.
    const int cause = errno;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temporary_.c_str());
    }
    // After the last EEXIST this name belongs to someone else, and discard() would delete it.
    temporary_.clear();
    why = cannot(path, cause);
    return false;
  }
}

bool AtomicFile::commit(std::string& why) {
  if (!file_) {
    why = cannot(path_, EBADF);
    return false;
  }
  errno = 0;
  // ferror also catches a write that failed earlier, whose errno may be lost by now.
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  int cause = errno;
  errno = 0;
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    cause = errno;
  }
  // fclose gives up the stream even when it fails, so discard() must not close it again.
  file_ = nullptr;
  if (ok && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    ok = false;
    cause = errno;
  }
  if (ok) {
    temporary_.clear();
    return true;
  }
  discard();
  why = cannot(path_, cause);
  return false;
}

void AtomicFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // Nothing is unlinked for a path written in place, as its temporary name is empty.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool writeWholeFile(const std::string& path, std::span<const unsigned char> bytes, std::string& why) {
  AtomicFile file;
  if (!file.open(path, why)) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
    why = cannot(path, errno);
    // The destructor removes the partly written temporary file.
    return false;
  }
  return file.commit(why);
}

}  // namespace dtd
