#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "backends/raster/RasterDiskCache.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace dtd {

class Log;

/// The disk cache of rasterised art, as the art cache uses it: a raster read back goes straight into a texture, a band
/// of rows at a time, and one kept is first put in the cache's pixel format. An entry that cannot be trusted is one
/// error line in the log, once a run. Rasters may be read and kept from several threads at once.
class SdlArtDisk {
 public:
  /// Rasters kept in this folder; none when it is empty.
  SdlArtDisk(std::string folder, Log& log);

  bool enabled() const { return cache_.enabled(); }
  /// Whether a file for this content asked at w x h is there (not whether it can be trusted).
  bool has(std::uint64_t hash, int w, int h) const;
  /// A texture of the raster kept for this content asked at w x h, with whether it is opaque; false (and no texture)
  /// when none is kept that can be trusted or the renderer made none.
  bool load(SDL_Renderer* renderer, std::uint64_t hash, int w, int h, SdlTexture& out) const;
  /// The raster kept for this content asked at w x h as pixels (RGBA32), on any thread; empty when none is kept that
  /// can be trusted, and then problem is the line to log when the entry is bad (the first time in the run only).
  SdlSurfacePtr read(std::uint64_t hash, int w, int h, std::string& problem) const;
  /// Keeps the pixels rasterised for this content asked at w x h; false when none are kept (no cache, no pixels, or
  /// they could not be written).
  bool store(std::uint64_t hash, int w, int h, SDL_Surface* pixels) const;

 private:
  RasterDiskCache cache_;
  mutable std::mutex m_;  // careful: the cache remembers the entries it reported, so threads take turns with it
  Log& log_;
};

}  // namespace dtd
