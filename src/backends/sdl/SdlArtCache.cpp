#include "backends/sdl/SdlArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "runtime/Log.h"
#include "runtime/TextFile.h"
#include "backends/raster/SvgBox.h"

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or later is needed: it rasterises SVG at a given size"
#endif

namespace dtd {
namespace {

constexpr std::size_t kRastersPerArt = 6;  // sizes kept per art while it scales; the least recently used goes
constexpr int kStepsPerOctave = 4;          // raster sizes are powers of 2^(1/4)
constexpr int kLargerStepsDrawn = 2;        // a raster this many steps too large is drawn scaled down
constexpr std::uintmax_t kArtFileBytes = 8 * 1024 * 1024;  // the largest SVG read; the biggest shipped is 56 KB
constexpr unsigned kMostJobThreads = 4;     // arts rasterised at once, beside the main thread making textures
constexpr float kSameSize = 0.04f;          // a size within 4 % (or one pixel) of a raster's draws it unscaled
constexpr int kPartMargin = 8;              // pixels made beyond the part on screen, so filtering reads made ones
constexpr float kMostPart = 0.8f;           // a part on screen wider than this (of the whole) is made whole

// The cores this process may run on: strips and jobs beyond them only add work (each strip reads the whole document).
unsigned usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

bool near(int have, int want) {
  return std::abs(have - want) <= std::max(1, static_cast<int>(std::lround(static_cast<float>(have) * kSameSize)));
}

// The smallest step size at or above n pixels.
int stepUp(int n) {
  if (n <= 1) return 1;
  const double k = std::ceil(kStepsPerOctave * std::log2(static_cast<double>(n)) - 1e-9);
  return std::max(n, static_cast<int>(std::ceil(std::exp2(k / kStepsPerOctave) - 1e-9)));
}

constexpr long long kStripArea = 250'000;  // pixels; bigger art is rasterised in vertical strips side by side
constexpr int kMostStrips = 8;
constexpr long long kPartArea = 2 * kStripArea;  // pixels; art this big is made first only where it is on screen

SDL_Surface* rasteriseWhole(std::string_view svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// Whether the art can be cut into columns at this size: the reader keeps the aspect, so a stretched raster cannot.
bool cuttable(const SvgBox& box, int w, int h) {
  const float aspect = (static_cast<float>(w) / static_cast<float>(h)) / (box.w / box.h);
  return std::abs(aspect - 1) <= 0.01f;
}

// The part of the document shown in columns [x0, x1) of its w-pixel-wide raster.
SvgBox columns(const SvgBox& box, int w, int x0, int x1) {
  return {box.x + box.w * static_cast<float>(x0) / static_cast<float>(w), box.y,
          box.w * static_cast<float>(x1 - x0) / static_cast<float>(w), box.h};
}

// Columns [x0, x1) of the art rasterised at w x h. Big art (a wall several screens wide) costs its area: strips of it
// are rasterised on threads at once, each from the same document cut to its part, and put together. Strips meet at
// whole pixels, so no seam shows.
SDL_Surface* rasteriseColumns(RasterPool& pool, std::string_view svg, const SvgBox& box, int w, int h, int x0, int x1) {
  const bool whole = x0 == 0 && x1 == w;
  if (!cuttable(box, w, h)) return whole ? rasteriseWhole(svg, w, h) : nullptr;
  const int width = x1 - x0;
  const long long area = static_cast<long long>(width) * h;
  const int n = static_cast<int>(std::min({static_cast<long long>(usableCores()), (area + kStripArea - 1) / kStripArea,
                                           width / 64LL, kMostStrips + 0LL}));
  if (n <= 1) return whole ? rasteriseWhole(svg, w, h) : rasteriseWhole(svgPart(svg, columns(box, w, x0, x1)), width, h);
  std::vector<SDL_Surface*> strips(static_cast<std::size_t>(n), nullptr);
  pool.forEach(strips.size(), [&](std::size_t k) {
    const int from = x0 + width * static_cast<int>(k) / n, to = x0 + width * static_cast<int>(k + 1) / n;
    strips[k] = rasteriseWhole(svgPart(svg, columns(box, w, from, to)), to - from, h);
  });
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int k = 0; k < n; ++k) {
    SDL_Surface* strip = strips[static_cast<std::size_t>(k)];
    if (out && strip) {
      SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
      SDL_Rect at{width * k / n, 0, strip->w, strip->h};
      SDL_BlitSurface(strip, nullptr, out, &at);
    } else if (out) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    if (strip) SDL_FreeSurface(strip);
  }
  return out;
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

// Whether a raster made for haveW x haveH is drawn at w x h: it is about that size, or up to two steps larger.
bool fits(int haveW, int haveH, int w, int h) {
  if (near(haveW, w) && near(haveH, h)) return true;
  w = stepUp(std::max(1, w));
  h = stepUp(std::max(1, h));
  const double most = std::exp2(static_cast<double>(kLargerStepsDrawn) / kStepsPerOctave) + 1e-6;
  return haveW >= w && haveH >= h && haveW <= most * w && haveH <= most * h;
}

// Keeps a raster on disk, in the cache's pixel format.
bool storeOnDisk(const RasterDiskCache& disk, std::uint64_t hash, int w, int h, SDL_Surface* s) {
  if (!disk.enabled() || !s) return false;
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  const bool stored = disk.store(hash, w, h, {rgba->w, rgba->h, rgba->pixels, rgba->pitch});
  if (rgba != s) SDL_FreeSurface(rgba);
  return stored;
}

}  // namespace

// One raster to make while prepare runs: rasterised on a worker thread, turned into a texture afterwards.
struct SdlArtCache::Job {
  std::string_view id;
  Art* art = nullptr;
  int w = 0, h = 0;
  int x0 = 0, x1 = 0;  // the columns made now; all of them unless the art is big and partly on screen
  SDL_Surface* surface = nullptr;
  std::string why;  // careful: SDL's error text is per thread, so the worker's is kept here
};

SdlArtCache::SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log, std::string diskFolder)
    : renderer_(renderer),
      dir_(std::move(artDir)),
      log_(log),
      disk_(std::move(diskFolder)),
      pool_(std::min(usableCores(), static_cast<unsigned>(kMostStrips))) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    maxSide_ = std::min(info.max_texture_width, info.max_texture_height);
}

SdlArtCache::~SdlArtCache() {
  for (auto& [id, a] : arts_)
    for (Raster& r : a.rasters)
      if (r.shown) SDL_FreeSurface(r.shown);
}

SdlArtCache::Art& SdlArtCache::art(std::string_view id, bool report) {
  auto it = arts_.find(id);
  if (it == arts_.end()) {
    it = arts_.emplace(std::string(id), Art{}).first;
    Art& a = it->second;
    const std::string file = dir_ + "/" + std::string(id) + ".svg";
    if (std::string why; !readTextFile(file, kArtFileBytes, a.svg, why)) {
      std::error_code ec;
      a.problem = std::filesystem::exists(file, ec) ? "art unreadable: " + why : "art missing: " + file;
    } else {
      a.hash = RasterDiskCache::hashOf(a.svg);
      a.usable = svgBox(a.svg, a.box);
      if (!a.usable) a.problem = "art unreadable (no viewBox or size): " + file;
    }
  }
  Art& a = it->second;
  if (report && !a.problem.empty()) {
    log_.error(a.problem);
    a.problem.clear();
  }
  return a;
}

const SdlArtCache::Art* SdlArtCache::known(std::string_view id) const {
  const auto it = arts_.find(id);
  return it == arts_.end() ? nullptr : &it->second;
}

bool SdlArtCache::naturalSize(std::string_view id, Vec2& out, bool report) {
  const Art& a = art(id, report);
  out = {a.box.w, a.box.h};
  return a.usable;
}

void SdlArtCache::sized(const Art& a, bool scaling, int& w, int& h) const {
  w = std::max(1, w);
  h = std::max(1, h);
  if (scaling || !a.rasters.empty()) {
    w = stepUp(w);
    h = stepUp(h);
  }
  if (maxSide_ > 0 && (w > maxSide_ || h > maxSide_)) {
    const float f = static_cast<float>(maxSide_) / static_cast<float>(std::max(w, h));
    w = std::max(1, static_cast<int>(static_cast<float>(w) * f));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * f));
  }
}

int SdlArtCache::fitting(const Art& a, int w, int h) {
  int best = -1;
  for (int k = 0; k < static_cast<int>(a.rasters.size()); ++k) {
    const Raster& r = a.rasters[static_cast<std::size_t>(k)];
    if (fits(r.askedW, r.askedH, w, h) && (best < 0 || r.askedW < a.rasters[static_cast<std::size_t>(best)].askedW))
      best = k;
  }
  return best;
}

long long SdlArtCache::rasterised(std::string_view id) const {
  const Art* a = known(id);
  return a ? a->made : 0;
}

std::vector<std::string_view> SdlArtCache::ids() const {
  std::vector<std::string_view> out;
  for (const auto& [id, a] : arts_) out.push_back(id);
  return out;
}

bool SdlArtCache::unseen(std::string_view id) const {
  const Art* a = known(id);
  return !a || (a->usable && !a->madeAhead && a->rasters.empty());
}

const SdlTexture* SdlArtCache::find(std::string_view id, int w, int h) const {
  const Art* a = known(id);
  const int k = a && a->usable ? fitting(*a, w, h) : -1;
  return k >= 0 ? &a->rasters[static_cast<std::size_t>(k)].tex : nullptr;
}

bool SdlArtCache::missing(std::string_view id, int w, int h) const {
  const Art* a = known(id);
  if (!a) return true;
  return a->usable && fitting(*a, w, h) < 0;
}

SdlTexture* SdlArtCache::keep(std::string_view id, Art& a, int w, int h, SDL_Surface* s, const char* why) {
  if (!s) {
    a.usable = false;
    log_.error("art unreadable: " + dir_ + "/" + std::string(id) + ".svg: " + why);
    return nullptr;
  }
  Raster fresh;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  fresh.tex.opaque = noTransparentPixel(s);
  fresh.tex.texture.reset(SDL_CreateTextureFromSurface(renderer_, s));
  fresh.tex.w = s->w;
  fresh.tex.h = s->h;
  SDL_FreeSurface(s);
  if (!fresh.tex.texture) {
    log_.error("art " + std::string(id) + ": no texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(fresh.tex.texture.get(), fresh.tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(fresh.tex.texture.get(), SDL_ScaleModeLinear);
  return add(a, std::move(fresh));
}

void SdlArtCache::keepPart(std::string_view id, Art& a, int w, int h, int x0, SDL_Surface* s, const char* why) {
  SDL_Surface* part = s;
  if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
    part = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!part) why = SDL_GetError();
  }
  if (!part) {
    a.usable = false;
    log_.error("art unreadable: " + dir_ + "/" + std::string(id) + ".svg: " + why);
    return;
  }
  Raster fresh;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  fresh.tex.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!fresh.tex.texture) {
    log_.error("art " + std::string(id) + ": no texture: " + SDL_GetError());
    SDL_FreeSurface(part);
    return;
  }
  fresh.tex.w = w;
  fresh.tex.h = h;
  fresh.shown = part;
  fresh.shownFrom = x0;
  fresh.shownTo = std::min(w, x0 + part->w);
  const SDL_Rect at{x0, 0, fresh.shownTo - x0, std::min(h, part->h)};
  SDL_UpdateTexture(fresh.tex.texture.get(), &at, part->pixels, part->pitch);
  SDL_SetTextureBlendMode(fresh.tex.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(fresh.tex.texture.get(), SDL_ScaleModeLinear);
  add(a, std::move(fresh));
  ++parts_;
}

void SdlArtCache::finishParts() {
  struct Rest {
    std::string_view id;
    Art* art;
    Raster* raster;
    SDL_Surface* left = nullptr;
    SDL_Surface* right = nullptr;
  };
  std::vector<Rest> rests;
  for (auto& [id, a] : arts_)
    for (Raster& r : a.rasters)
      if (r.shown) rests.push_back({id, &a, &r});
  parts_ = 0;
  // each rest in two pieces at once: the columns left of the part made, and those right of it
  pool_.forEach(rests.size() * 2, [&](std::size_t k) {
    Rest& q = rests[k / 2];
    const Raster& r = *q.raster;
    if (k % 2 == 0 && r.shownFrom > 0)
      q.left = rasteriseColumns(pool_, q.art->svg, q.art->box, r.askedW, r.askedH, 0, r.shownFrom);
    if (k % 2 == 1 && r.shownTo < r.askedW)
      q.right = rasteriseColumns(pool_, q.art->svg, q.art->box, r.askedW, r.askedH, r.shownTo, r.askedW);
  });
  for (Rest& q : rests) {
    Raster& r = *q.raster;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, r.askedW, r.askedH, 32, SDL_PIXELFORMAT_RGBA32);
    const bool made = whole && (r.shownFrom == 0 || q.left) && (r.shownTo == r.askedW || q.right);
    for (const auto& [piece, x] : {std::pair{r.shown, r.shownFrom}, {q.left, 0}, {q.right, r.shownTo}}) {
      if (!piece) continue;
      if (made) {
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, 0, piece->w, piece->h};
        SDL_BlitSurface(piece, nullptr, whole, &at);
      }
      SDL_FreeSurface(piece);
    }
    r.shown = nullptr;
    r.tex.stamp = ++stamps_;
    if (!made) {
      // careful: the columns never made would show as garbage, so the art is given up instead
      q.art->usable = false;
      log_.error("art unreadable: " + dir_ + "/" + std::string(q.id) + ".svg: only part of it could be rasterised");
      if (whole) SDL_FreeSurface(whole);
      continue;
    }
    SDL_UpdateTexture(r.tex.texture.get(), nullptr, whole->pixels, whole->pitch);
    r.tex.opaque = noTransparentPixel(whole);
    if (!r.tex.modulated) SDL_SetTextureBlendMode(r.tex.texture.get(), r.tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    storeOnDisk(disk_, q.art->hash, r.askedW, r.askedH, whole);
    SDL_FreeSurface(whole);
  }
}

SdlTexture* SdlArtCache::add(Art& a, Raster fresh) {
  fresh.tex.stamp = ++stamps_;
  if (a.rasters.size() < kRastersPerArt) {
    a.rasters.reserve(kRastersPerArt);  // careful: textures handed out point into this vector
    a.rasters.push_back(std::move(fresh));
    return &a.rasters.back().tex;
  }
  const auto area = [](const Raster& r) { return static_cast<long long>(r.askedW) * r.askedH; };
  const Raster& largest = *std::max_element(a.rasters.begin(), a.rasters.end(),
                                            [&](const Raster& x, const Raster& y) { return area(x) < area(y); });
  Raster* oldest = nullptr;
  for (Raster& r : a.rasters)
    if (&r != &largest && (!oldest || r.lastUse < oldest->lastUse)) oldest = &r;
  if (oldest->shown) SDL_FreeSurface(oldest->shown);
  *oldest = std::move(fresh);
  return &oldest->tex;
}

SdlTexture* SdlArtCache::fromDisk(Art& a, int w, int h) {
  Raster fresh;
  fresh.tex.opaque = true;
  Uint32 alpha = 0;
  {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0;
    SDL_PixelFormatEnumToMasks(SDL_PIXELFORMAT_RGBA32, &bits, &r, &g, &b, &alpha);
  }
  const auto begin = [&](int tw, int th) {
    fresh.tex.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th));
    fresh.tex.w = tw;
    fresh.tex.h = th;
    return fresh.tex.texture != nullptr;
  };
  const auto each = [&](const RasterDiskCache::Band& band) {
    const auto* px = static_cast<const Uint32*>(band.pixels);
    const std::size_t count = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(fresh.tex.w);
    for (std::size_t k = 0; fresh.tex.opaque && k < count; ++k) fresh.tex.opaque = (px[k] & alpha) == alpha;
    const SDL_Rect rows{0, band.y, fresh.tex.w, band.rows};
    return SDL_UpdateTexture(fresh.tex.texture.get(), &rows, band.pixels, band.pitch) == 0;
  };
  std::string bad;
  const bool loaded = disk_.load(a.hash, w, h, begin, each, bad);
  if (!bad.empty()) log_.error(bad);
  if (!loaded) {
    // careful: a file cut short or unreadable half way leaves part of the texture unmade, so it is not kept
    return nullptr;
  }
  ++readFromDisk_;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  SDL_SetTextureBlendMode(fresh.tex.texture.get(), fresh.tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(fresh.tex.texture.get(), SDL_ScaleModeLinear);
  return add(a, std::move(fresh));
}

void SdlArtCache::release(std::span<const std::string_view> kept) {
  if (!disk_.enabled()) return;
  for (auto& [id, a] : arts_) {
    if (std::find(kept.begin(), kept.end(), std::string_view(id)) != kept.end()) continue;
    if (std::any_of(a.rasters.begin(), a.rasters.end(), [](const Raster& r) { return r.shown != nullptr; })) continue;
    a.rasters.clear();
  }
}

SdlTexture* SdlArtCache::get(std::string_view id, int w, int h) {
  Art& a = art(id);
  if (!a.usable) return nullptr;
  if (const int k = fitting(a, w, h); k >= 0) {
    Raster& r = a.rasters[static_cast<std::size_t>(k)];
    r.lastUse = ++uses_;
    return &r.tex;
  }
  sized(a, false, w, h);
  if (SdlTexture* t = fromDisk(a, w, h)) return t;
  SDL_Surface* s = rasteriseColumns(pool_, a.svg, a.box, w, h, 0, w);
  const std::string why = s ? "" : IMG_GetError();
  ++rasterised_;
  ++a.made;
  storeOnDisk(disk_, a.hash, w, h, s);
  return keep(id, a, w, h, s, why.c_str());
}

void SdlArtCache::prepare(std::span<const Request> requests, bool ahead) {
  if (parts_) finishParts();
  std::vector<Job> jobs;
  for (const Request& q : requests) {
    Art& a = art(q.id, !ahead);
    if (!a.usable || (ahead && (a.madeAhead || !a.rasters.empty()))) continue;
    if (fitting(a, q.w, q.h) >= 0) continue;
    bool planned = false;
    Job* fitted = nullptr;
    for (Job& j : jobs)
      if (j.art == &a) {
        planned = true;
        if (!fitted && fits(j.w, j.h, q.w, q.h)) fitted = &j;
      }
    const auto onScreen = [&q](Job& j) {
      const int x0 = static_cast<int>(std::floor(q.from * static_cast<float>(j.w))) - kPartMargin;
      const int x1 = static_cast<int>(std::ceil(q.to * static_cast<float>(j.w))) + kPartMargin;
      j.x0 = std::min(j.x0, std::max(0, x0));
      j.x1 = std::max(j.x1, std::min(j.w, x1));
    };
    if (fitted) {
      onScreen(*fitted);
      continue;
    }
    int w = q.w, h = q.h;
    sized(a, planned, w, h);
    if (ahead && disk_.enabled()) {
      a.madeAhead = true;
      if (disk_.has(a.hash, w, h)) continue;
    }
    if (fromDisk(a, w, h)) continue;
    Job j{q.id, &a, w, h, 0, 0, nullptr, {}};
    if (ahead || static_cast<long long>(w) * h < kPartArea || !cuttable(a.box, w, h)) j.x1 = w;
    else {
      j.x0 = w;
      onScreen(j);
    }
    jobs.push_back(j);
  }
  if (jobs.empty()) return;
  for (Job& j : jobs)
    if (static_cast<float>(j.x1 - j.x0) > kMostPart * static_cast<float>(j.w)) {
      j.x0 = 0;
      j.x1 = j.w;
    }
  // The largest first, so the small ones finish while it is rasterised; each is made a texture and its pixels let go
  // as soon as it is done, in this order, so that only a few rasters are held in memory at once.
  std::sort(jobs.begin(), jobs.end(), [](const Job& x, const Job& y) {
    return static_cast<long long>(x.w) * x.h > static_cast<long long>(y.w) * y.h;
  });
  std::vector<std::atomic<bool>> done(jobs.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&](std::size_t) {
    for (std::size_t k; (k = next.fetch_add(1)) < jobs.size();) {
      Job& j = jobs[k];
      j.surface = rasteriseColumns(pool_, j.art->svg, j.art->box, j.w, j.h, j.x0, j.x1);
      if (!j.surface) j.why = IMG_GetError();
      done[k].store(true);
      done[k].notify_one();
    }
  };
  const std::size_t workers = std::min({pool_.threads(), std::size_t{kMostJobThreads}, jobs.size()});
  const RasterPool::Running running = pool_.begin(workers, work);
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    done[k].wait(false);
    Job& j = jobs[k];
    ++rasterised_;
    ++j.art->made;
    if (j.x0 > 0 || j.x1 < j.w) {
      keepPart(j.id, *j.art, j.w, j.h, j.x0, j.surface, j.why.c_str());
      continue;
    }
    // careful: art made ahead only goes to disk when there is one: it may never show, and reading it back when it
    // does costs far less than holding its texture until then
    if (storeOnDisk(disk_, j.art->hash, j.w, j.h, j.surface) && ahead) SDL_FreeSurface(j.surface);
    else keep(j.id, *j.art, j.w, j.h, j.surface, j.why.c_str());
  }
}

}  // namespace dtd
