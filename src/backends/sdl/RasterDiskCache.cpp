#include "backends/sdl/RasterDiskCache.h"

#include <SDL.h>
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

namespace dtd {
namespace {

constexpr std::array<char, 8> kMagic{'D', 'T', 'D', 'R', 'G', 'B', 'A', '1'};
constexpr int kLargestSide = 16384;
constexpr long long kBandBytes = 256 * 1024;  // read at a time, so a big raster is never held whole on its way in  // a header claiming more is garbage, whatever the file's length

// What precedes the pixels: which content and asked size they are for, and their own size (the reader keeps the
// art's aspect, so it may be smaller than asked).
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint64_t hash = 0;
  std::int32_t askedW = 0, askedH = 0;
  std::int32_t w = 0, h = 0;
};
static_assert(sizeof(Header) == 32);

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder) : folder_(std::move(folder)) {}

std::string RasterDiskCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/dough-to-door/art";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/dough-to-door/art";
  return {};
}

std::uint64_t RasterDiskCache::hashOf(std::string_view svg) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : svg) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

std::string RasterDiskCache::file(std::uint64_t hash, int w, int h) const {
  char name[64];
  std::snprintf(name, sizeof name, "/%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), w, h);
  return folder_ + name;
}

bool RasterDiskCache::has(std::uint64_t hash, int w, int h) const {
  std::error_code ec;
  return enabled() && std::filesystem::exists(file(hash, w, h), ec);
}

bool RasterDiskCache::load(std::uint64_t hash, int w, int h, const std::function<bool(int, int)>& begin,
                          const std::function<bool(const Band&)>& each) const {
  if (!enabled()) return false;
  std::ifstream in(file(hash, w, h), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const auto length = static_cast<long long>(in.tellg());
  in.seekg(0);
  Header head;
  if (length < static_cast<long long>(sizeof head) || !in.read(reinterpret_cast<char*>(&head), sizeof head))
    return false;
  if (head.magic != kMagic || head.hash != hash || head.askedW != w || head.askedH != h) return false;
  if (head.w <= 0 || head.h <= 0 || head.w > kLargestSide || head.h > kLargestSide) return false;
  const long long rowBytes = 4LL * head.w;
  if (length != static_cast<long long>(sizeof head) + rowBytes * head.h) return false;
  if (!begin(head.w, head.h)) return false;
  const int rows = static_cast<int>(std::clamp(kBandBytes / rowBytes, 1LL, static_cast<long long>(head.h)));
  std::vector<char> pixels(static_cast<std::size_t>(rowBytes * rows));
  for (int y = 0; y < head.h; y += rows) {
    Band band{y, std::min(rows, head.h - y), pixels.data(), static_cast<int>(rowBytes)};
    if (!in.read(pixels.data(), static_cast<std::streamsize>(rowBytes * band.rows)) || !each(band)) return false;
  }
  return true;
}

bool RasterDiskCache::store(std::uint64_t hash, int w, int h, SDL_Surface* pixels) const {
  if (!enabled() || !pixels) return false;
  SDL_Surface* rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32
                          ? pixels
                          : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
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
    head.w = rgba->w;
    head.h = rgba->h;
    ok = static_cast<bool>(out.write(reinterpret_cast<const char*>(&head), sizeof head));
    for (int y = 0; ok && y < rgba->h; ++y)
      ok = static_cast<bool>(
          out.write(static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, 4LL * rgba->w));
    ok = ok && static_cast<bool>(out.flush());
  }
  if (rgba != pixels) SDL_FreeSurface(rgba);
  if (ok) std::filesystem::rename(part, target, ec);
  if (!ok || ec) std::filesystem::remove(part, ec);
  return ok && !ec;
}

}  // namespace dtd
