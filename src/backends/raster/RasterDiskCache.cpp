#include "backends/raster/RasterDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "runtime/base/Fnv1a.h"
#include "runtime/base/RegularFile.h"

namespace dtd {
namespace {

constexpr std::array<char, 8> kMagic{'D', 'T', 'D', 'R', 'G', 'B', 'A', '2'};
constexpr long long kBandBytes = 256 * 1024;  // read at a time, so a big raster is never held whole on its way in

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

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder) : folder_(std::move(folder)) {}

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
  // careful: written under another name and renamed, so a run cut short or another player starting at the same
  // time never leaves a half-written file under the real name
  const std::string part = target + ".part" + std::to_string(getpid());
  bool ok = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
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
    ok = static_cast<bool>(out.write(reinterpret_cast<const char*>(&head), sizeof head));
    for (int y = 0; ok && y < rgba.h; ++y) ok = static_cast<bool>(out.write(row(y), 4LL * rgba.w));
    ok = ok && static_cast<bool>(out.flush());
  }
  if (ok) std::filesystem::rename(part, target, ec);
  if (!ok || ec) std::filesystem::remove(part, ec);
  return ok && !ec;
}

}  // namespace dtd
