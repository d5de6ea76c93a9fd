// A file in the art cache's folder as a window's start reads it: the input is the entry's bytes, under the name of
// the content and size its header says it was made for (so that a whole entry is trusted), asked for that and for
// another size. A trusted entry hands over exactly its pixels, and keeping them again writes the same bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "backends/raster/RasterDiskCache.h"
#include "runtime/base/Quote.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderBytes = 40;
constexpr long long kBandBytes = 256 * 1024;  // the most a band holds, but for one row that is longer

// The header's field at offset `at`, or 0 where the input is too short.
template <class T>
T field(const std::uint8_t* data, std::size_t size, std::size_t at) {
  T v{};
  if (size >= at + sizeof v) std::memcpy(&v, data + at, sizeof v);
  return v;
}

// The entry's name for content `hash` asked at w x h, as the cache names its files.
std::string entryName(std::uint64_t hash, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), w, h);
  return name;
}

std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = fs::temp_directory_path() / ("dtd-art-entry-fuzz-" + std::to_string(::getpid()));
  const fs::path folder = root / "in", again = root / "again";
  // careful: the folders are made once and emptied after each input, as making them anew costs more than the read;
  // they go when the process ends
  static const struct Folders {
    explicit Folders(const fs::path& in) {
      if (!fs::create_directories(in) && !fs::is_directory(in)) __builtin_trap();
    }
    ~Folders() {
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  } folders(folder);

  const auto hash = field<std::uint64_t>(data, size, 8);
  const auto askedW = field<std::int32_t>(data, size, 16), askedH = field<std::int32_t>(data, size, 20);
  const std::string entry = (folder / entryName(hash, askedW, askedH)).string();
  {
    std::ofstream out(entry, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  const dtd::RasterDiskCache cache(folder.string());
  int w = 0, h = 0, rowsSeen = 0, begun = 0;
  std::vector<char> pixels;
  const auto begin = [&](int bw, int bh) {
    ++begun;
    w = bw;
    h = bh;
    // a raster is the size asked, give or take a pixel's rounding, and never larger than the cache reads
    if (bw <= 0 || bh <= 0 || bw > askedW + 1LL || bh > askedH + 1LL) __builtin_trap();
    pixels.reserve(4 * static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    return true;
  };
  const auto each = [&](const dtd::RasterDiskCache::Band& band) {
    const long long bytes = static_cast<long long>(band.rows) * band.pitch;
    // bands come in order, whole rows of this raster, and never hold it whole when it is big
    if (begun != 1 || band.y != rowsSeen || band.rows <= 0 || band.pitch != 4 * w || rowsSeen + band.rows > h ||
        bytes > std::max<long long>(kBandBytes, band.pitch))
      __builtin_trap();
    rowsSeen += band.rows;
    pixels.insert(pixels.end(), static_cast<const char*>(band.pixels), static_cast<const char*>(band.pixels) + bytes);
    return true;
  };
  std::string why;
  const bool trusted = cache.load(hash, askedW, askedH, begin, each, why);
  // a fault names the entry, in words a log line or a terminal takes as they are
  if (!why.empty() && (trusted || why.rfind("art cache: " + entry + ": ", 0) != 0 || !dtd::isPrintable(why)))
    __builtin_trap();
  if (trusted) {
    if (rowsSeen != h || size != kHeaderBytes + pixels.size()) __builtin_trap();
    // an entry serves only the size it was made for
    std::string other;
    if (cache.load(hash, askedW + 1, askedH, [](int, int) { return true; },
                   [](const dtd::RasterDiskCache::Band&) { return true; }, other))
      __builtin_trap();
    const dtd::RasterDiskCache copy(again.string());
    if (!copy.store(hash, askedW, askedH, {w, h, pixels.data(), 4 * w})) __builtin_trap();
    const std::string written = bytesOf((again / entryName(hash, askedW, askedH)).string());
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0) __builtin_trap();
  }
  std::error_code ec;
  for (const fs::path& dir : {folder, again})
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      fs::remove(it->path(), ec);
  return 0;
}
