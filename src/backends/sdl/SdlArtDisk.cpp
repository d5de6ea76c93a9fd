/*
 * Moves art pixels between the disk cache and SDL. On the renderer's side, load streams a stored
 * raster band by band into a new texture; on the rasteriser's threads, read does the same into a
 * plain surface, since no texture is made there. One mutex guards each use of the cache, so these
 * threads take turns at it.
 */
#include "backends/sdl/SdlArtDisk.h"

#include <SDL.h>

#include <cstring>

#include "runtime/base/Log.h"

namespace dtd {

SdlArtDisk::SdlArtDisk(std::string folder, Log& log) : cache_(std::move(folder)), log_(log) {}

bool SdlArtDisk::load(SDL_Renderer* renderer, std::uint64_t hash, int w, int h, SdlTexture& out) const {
  SdlTexture fresh;
  fresh.opaque = true;
  Uint32 alpha = 0;
  {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0;
    // RGBA32 names a byte order, so the mask depends on the machine: 0xFF000000 on little-endian,
    // 0x000000FF on big-endian.
    SDL_PixelFormatEnumToMasks(SDL_PIXELFORMAT_RGBA32, &bits, &r, &g, &b, &alpha);
  }
  const auto begin = [&](int tw, int th) {
    fresh.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th));
    fresh.w = tw;
    fresh.h = th;
    return fresh.texture != nullptr;
  };
  const auto each = [&](const RasterDiskCache::Band& band) {
    const auto* px = static_cast<const Uint32*>(band.pixels);
    const std::size_t count = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(fresh.w);
    // One pixel below full alpha, even 254, settles it, and later bands skip the scan. It runs
    // straight through the band, so rows must follow each other without padding.
    for (std::size_t k = 0; fresh.opaque && k < count; ++k) fresh.opaque = (px[k] & alpha) == alpha;
    const SDL_Rect rows{0, band.y, fresh.w, band.rows};
    return SDL_UpdateTexture(fresh.texture.get(), &rows, band.pixels, band.pitch) == 0;
  };
  std::string bad;
  bool loaded = false;
  {
    // Held through the texture updates too: a store on another thread waits until the whole file
    // is read.
    const std::lock_guard lock(m_);
    loaded = cache_.load(hash, w, h, begin, each, bad);
  }
  if (!bad.empty()) log_.error(bad);
  // careful: a file cut short or unreadable half way leaves part of the texture unmade, so it is not kept
  if (!loaded) return false;
  out = std::move(fresh);
  return true;
}

bool SdlArtDisk::has(std::uint64_t hash, int w, int h) const {
  const std::lock_guard lock(m_);
  return cache_.has(hash, w, h);
}

// A problem is handed back rather than logged here; the cache's take logs it once the job returns.
SdlSurfacePtr SdlArtDisk::read(std::uint64_t hash, int w, int h, std::string& problem) const {
  SdlSurfacePtr out;
  const auto begin = [&](int tw, int th) {
    out.reset(SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32));
    return out != nullptr;
  };
  const auto each = [&](const RasterDiskCache::Band& band) {
    const auto* from = static_cast<const Uint8*>(band.pixels);
    auto* to = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(band.y) * out->pitch;
    // Row by row, because the surface's pitch may differ from the band's.
    for (int y = 0; y < band.rows; ++y)
      std::memcpy(to + static_cast<std::ptrdiff_t>(y) * out->pitch, from + static_cast<std::ptrdiff_t>(y) * band.pitch,
                  static_cast<std::size_t>(out->w) * 4);
    return true;
  };
  const std::lock_guard lock(m_);
  // A failed load may already have filled some rows, so the surface is dropped.
  if (!cache_.load(hash, w, h, begin, each, problem)) out.reset();
  return out;
}

bool SdlArtDisk::store(std::uint64_t hash, int w, int h, SDL_Surface* pixels) const {
  // SdlArtCache::get calls this before checking its raster, so null is expected here.
  if (!enabled() || !pixels) return false;
  SdlSurfacePtr converted;
  // Converted before locking, which keeps other threads' wait short.
  if (pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return false;
  }
  const SDL_Surface& rgba = converted ? *converted : *pixels;
  const std::lock_guard lock(m_);
  return cache_.store(hash, w, h, {rgba.w, rgba.h, rgba.pixels, rgba.pitch});
}

}  // namespace dtd
