#include "backends/raster/RasterDiskCache.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/base/Fnv1a.h"
#include "runtime/base/RegularFile.h"

namespace dtd {
namespace {

constexpr std::array<char, 8> kMagic{'D', 'T', 'D', 'R', 'G', 'B', 'A', '2'};
constexpr long long kBandBytes = 256 * 1024;  // read at a time, so a big raster is never held whole on its way in
// The end of an entry's name while it is written under a name of its own, before the writer's process id.
constexpr std::string_view kPart = ".rgba.part";

// What precedes the pixels: which content and asked size they are for, their own size (the reader keeps the art's
// aspect, so it may be smaller than asked along one side) and the FNV-1a of the pixel rows.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint64_t hash = 0;
  std::int32_t askedW = 0, askedH = 0;
  std::int32_t w = 0, h = 0;
  std::uint64_t pixelHash = 0;
};
static_assert(sizeof(Header) == 40);

// Why a header cannot serve content `hash` asked at askedW x askedH; empty when it can. The reader keeps the art's
// aspect and rounds up, so a raster is the size asked along one side and at most it along the other, give or take
// a pixel: no other size passes for it, however the file's length agrees.
std::string mismatch(const Header& head, std::uint64_t hash, int askedW, int askedH) {
  if (head.magic != kMagic) return "not a raster of this version";
  if (head.hash != hash) return "made for other art";
  if (head.askedW != askedW || head.askedH != askedH) return "made for another size";
  const auto near = [](int have, int asked) { return have >= asked - 1 && have <= asked + 1; };
  if (head.w <= 0 || head.h <= 0 || head.w > askedW + 1 || head.h > askedH + 1 ||
      (!near(head.w, askedW) && !near(head.h, askedH)))
    return "its " + std::to_string(head.w) + "x" + std::to_string(head.h) + " pixels do not fit the " +
           std::to_string(askedW) + "x" + std::to_string(askedH) + " asked";
  return {};
}

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* at = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::write(fd, at, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// A file in folder with no name, which goes with its writer unless it is linked in; -1 where the file system
// makes none.
int unnamedFile(const std::string& folder) {
  // careful: the browser build's file layers ignore the flag's own bit and would open the folder itself
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
#else
  (void)folder;
  return -1;
#endif
}

// Gives an unnamed file the entry's name, taking the place of an entry there (one that could not be trusted is
// made again); false when it cannot.
bool linkIn(int fd, const std::string& target) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST || ::unlink(target.c_str()) != 0) return false;
  }
  return false;
}

// The process id a part file is named after; 0 when the name is no part file's.
pid_t partWriter(const std::string& name) {
  const std::size_t at = name.rfind(kPart);
  if (at == std::string::npos) return 0;
  const std::string_view digits = std::string_view(name).substr(at + kPart.size());
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), digit)) return 0;
  return static_cast<pid_t>(std::stol(std::string(digits)));
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder) : folder_(std::move(folder)) {
  if (enabled()) removeStaleParts();
}

void RasterDiskCache::removeStaleParts() const {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const pid_t writer = partWriter(it->path().filename().string());
    // careful: only a writer the system says is gone; one that runs (or that this process may not ask about, or
    // this process itself) may still be writing it
    if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code gone;
    std::filesystem::remove(it->path(), gone);
  }
}

std::string RasterDiskCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/dough-to-door/art";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/dough-to-door/art";
  return {};
}

std::uint64_t RasterDiskCache::hashOf(std::string_view svg) { return Fnv1a::of(svg); }

std::string RasterDiskCache::file(std::uint64_t hash, int w, int h) const {
  char name[64];
  std::snprintf(name, sizeof name, "/%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), w, h);
  return folder_ + name;
}

bool RasterDiskCache::has(std::uint64_t hash, int w, int h) const {
  std::error_code ec;
  return enabled() && std::filesystem::is_regular_file(file(hash, w, h), ec);
}

bool RasterDiskCache::untrusted(const std::string& entry, const std::string& what, std::string& why) const {
  if (reported_.insert(entry).second) why = "art cache: " + entry + ": " + what + "; ignored, and made again";
  return false;
}

bool RasterDiskCache::load(std::uint64_t hash, int w, int h, const std::function<bool(int, int)>& begin,
                          const std::function<bool(const Band&)>& each, std::string& why) const {
  if (!enabled() || w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return false;
  const std::string entry = file(hash, w, h);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(entry, ec))) return false;
  RegularFile in;
  std::string cause;
  if (!in.open(entry, cause)) return untrusted(entry, cause.substr(std::min(cause.size(), entry.size() + 2)), why);
  Header head;
  if (in.size() < sizeof head || in.read(&head, sizeof head) != static_cast<long long>(sizeof head))
    return untrusted(entry, "shorter than its header", why);
  if (const std::string wrong = mismatch(head, hash, w, h); !wrong.empty()) return untrusted(entry, wrong, why);
  const long long rowBytes = 4LL * head.w;
  if (in.size() != sizeof head + static_cast<std::uintmax_t>(rowBytes * head.h))
    return untrusted(entry, "its length does not fit its header", why);
  if (!begin(head.w, head.h)) return false;
  const int rows = static_cast<int>(std::clamp(kBandBytes / rowBytes, 1LL, static_cast<long long>(head.h)));
  std::vector<char> pixels(static_cast<std::size_t>(rowBytes * rows));
  Fnv1a sum;
  for (int y = 0; y < head.h; y += rows) {
    Band band{y, std::min(rows, head.h - y), pixels.data(), static_cast<int>(rowBytes)};
    const auto bytes = static_cast<std::size_t>(rowBytes * band.rows);
    std::size_t got = 0;
    while (got < bytes) {
      const long long n = in.read(pixels.data() + got, bytes - got);
      if (n <= 0) return untrusted(entry, "cut short", why);
      got += static_cast<std::size_t>(n);
    }
    sum.bytes(pixels.data(), bytes);
    if (!each(band)) return false;
  }
  if (sum.value() != head.pixelHash) return untrusted(entry, "its pixels do not match their checksum", why);
  return true;
}

bool RasterDiskCache::store(std::uint64_t hash, int w, int h, const Pixels& rgba) const {
  if (!enabled() || !rgba.pixels) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string target = file(hash, w, h);
  Header head;
  head.hash = hash;
  head.askedW = w;
  head.askedH = h;
  head.w = rgba.w;
  head.h = rgba.h;
  const auto row = [&rgba](int y) { return static_cast<const char*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch; };
  Fnv1a sum;
  for (int y = 0; y < rgba.h; ++y) sum.bytes(row(y), 4 * static_cast<std::size_t>(rgba.w));
  head.pixelHash = sum.value();
  const auto write = [&](int fd) {
    bool ok = writeAll(fd, &head, sizeof head);
    for (int y = 0; ok && y < rgba.h; ++y) ok = writeAll(fd, row(y), 4 * static_cast<std::size_t>(rgba.w));
    return ok;
  };

  // careful: the entry takes its name only once it is whole, so a run cut short or another player starting at the
  // same time never leaves a half-written file under the real name; written unnamed, a run killed half way leaves
  // nothing at all
  if (const int fd = unnamedFile(folder_); fd >= 0) {
    const bool written = write(fd);
    const bool linked = written && linkIn(fd, target);
    ::close(fd);
    if (linked || !written) return linked;
  }
  // a file system without unnamed files (or without /proc to link one in): a name of this process's own, which a
  // later start removes once the process is gone
  const std::string part = target + ".part" + std::to_string(::getpid());
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  bool ok = fd >= 0 && write(fd);
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  ok = ok && ::rename(part.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(part.c_str());
  return ok;
}

}  // namespace dtd
