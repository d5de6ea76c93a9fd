#include "backends/sdl/SdlArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/Log.h"
#include "backends/sdl/SvgBox.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or later is needed: it rasterises SVG at a given size"
#endif

namespace dtd {
namespace {

constexpr std::size_t kRastersPerArt = 6;  // sizes kept per art while it scales; the least recently used goes
constexpr float kSameSize = 0.04f;         // a size within 4 % (or one pixel) reuses a raster

bool near(int have, int want) {
  return std::abs(have - want) <= std::max(1, static_cast<int>(std::lround(static_cast<float>(have) * kSameSize)));
}

constexpr long long kStripArea = 250'000;  // pixels; bigger art is rasterised in vertical strips side by side
constexpr int kMostStrips = 8;

SDL_Surface* rasteriseWhole(std::string_view svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// Big art (a wall several screens wide) costs its area: strips of it are rasterised on threads at once, each from
// the same document cut to its part, and put together. Strips meet at whole pixels, so no seam shows.
SDL_Surface* rasteriseSurface(std::string_view svg, const SvgBox& box, int w, int h) {
  const auto cores = static_cast<long long>(std::max(1u, std::thread::hardware_concurrency()));
  const long long area = static_cast<long long>(w) * h;
  const int n = static_cast<int>(std::min({cores, (area + kStripArea - 1) / kStripArea, w / 64LL, kMostStrips + 0LL}));
  const float aspect = (static_cast<float>(w) / static_cast<float>(h)) / (box.w / box.h);
  if (n <= 1 || std::abs(aspect - 1) > 0.01f) return rasteriseWhole(svg, w, h);
  std::vector<SDL_Surface*> strips(static_cast<std::size_t>(n), nullptr);
  {
    std::vector<std::jthread> threads;
    threads.reserve(strips.size());
    for (int k = 0; k < n; ++k) {
      const int x0 = w * k / n, x1 = w * (k + 1) / n;
      const SvgBox part{box.x + box.w * static_cast<float>(x0) / static_cast<float>(w), box.y,
                        box.w * static_cast<float>(x1 - x0) / static_cast<float>(w), box.h};
      threads.emplace_back([&strips, svg, part, k, width = x1 - x0, h] {
        strips[static_cast<std::size_t>(k)] = rasteriseWhole(svgPart(svg, part), width, h);
      });
    }
  }
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int k = 0; k < n; ++k) {
    SDL_Surface* strip = strips[static_cast<std::size_t>(k)];
    if (whole && strip) {
      SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
      SDL_Rect at{w * k / n, 0, strip->w, strip->h};
      SDL_BlitSurface(strip, nullptr, whole, &at);
    } else if (whole) {
      SDL_FreeSurface(whole);
      whole = nullptr;
    }
    if (strip) SDL_FreeSurface(strip);
  }
  return whole;
}

bool noTransparentPixel(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

SdlArtCache::SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log)
    : renderer_(renderer), dir_(std::move(artDir)), log_(log) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    maxSide_ = std::min(info.max_texture_width, info.max_texture_height);
}

SdlArtCache::~SdlArtCache() {
  for (auto& [id, a] : arts_)
    for (Raster& r : a.rasters) SDL_DestroyTexture(r.tex.texture);
}

SdlArtCache::Art& SdlArtCache::art(std::string_view id) {
  if (const auto it = arts_.find(id); it != arts_.end()) return it->second;
  Art& a = arts_[std::string(id)];
  const std::string file = dir_ + "/" + std::string(id) + ".svg";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log_.error("art missing: " + file);
    return a;
  }
  std::ostringstream text;
  text << in.rdbuf();
  a.svg = text.str();
  a.usable = svgBox(a.svg, a.box);
  if (!a.usable) log_.error("art unreadable (no viewBox or size): " + file);
  return a;
}

bool SdlArtCache::naturalSize(std::string_view id, Vec2& out) {
  const Art& a = art(id);
  out = {a.box.w, a.box.h};
  return a.usable;
}

bool SdlArtCache::rasterise(std::string_view id, Art& a, int w, int h, Raster& out) {
  SDL_Surface* s = rasteriseSurface(a.svg, a.box, w, h);
  if (!s) {
    a.usable = false;
    log_.error("art unreadable: " + dir_ + "/" + std::string(id) + ".svg: " + IMG_GetError());
    return false;
  }
  out.tex.opaque = noTransparentPixel(s);
  out.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
  out.tex.w = s->w;
  out.tex.h = s->h;
  SDL_FreeSurface(s);
  if (!out.tex.texture) {
    log_.error("art " + std::string(id) + ": no texture: " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(out.tex.texture, out.tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.tex.texture, SDL_ScaleModeLinear);
  return true;
}

SdlTexture* SdlArtCache::get(std::string_view id, int w, int h) {
  Art& a = art(id);
  if (!a.usable) return nullptr;
  w = std::max(1, w);
  h = std::max(1, h);
  if (maxSide_ > 0 && (w > maxSide_ || h > maxSide_)) {
    const float f = static_cast<float>(maxSide_) / static_cast<float>(std::max(w, h));
    w = std::max(1, static_cast<int>(static_cast<float>(w) * f));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * f));
  }
  ++uses_;
  for (Raster& r : a.rasters)
    if (near(r.askedW, w) && near(r.askedH, h)) {
      r.lastUse = uses_;
      return &r.tex;
    }
  Raster fresh;
  if (!rasterise(id, a, w, h, fresh)) return nullptr;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = uses_;
  if (a.rasters.size() < kRastersPerArt) {
    a.rasters.reserve(kRastersPerArt);
    a.rasters.push_back(fresh);
    return &a.rasters.back().tex;
  }
  Raster& oldest = *std::min_element(a.rasters.begin(), a.rasters.end(),
                                     [](const Raster& x, const Raster& y) { return x.lastUse < y.lastUse; });
  SDL_DestroyTexture(oldest.tex.texture);
  oldest = fresh;
  return &oldest.tex;
}

}  // namespace dtd
