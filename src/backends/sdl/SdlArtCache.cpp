#include "backends/sdl/SdlArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "runtime/base/Log.h"
#include "runtime/base/TextFile.h"
#include "backends/raster/RasterDiskCache.h"

namespace dtd {
namespace {

constexpr std::uintmax_t kArtFileBytes = 8 * 1024 * 1024;  // the largest SVG read; the biggest shipped is 56 KB
constexpr long long kPartArea = 500'000;  // pixels (two strips); art this big is made first only where it shows
constexpr float kMostPart = 0.8f;         // a part on screen wider than this (of the whole) is made whole

// The columns of a raster w pixels wide that a request shows, with the margin filtering reads.
void shownColumns(const ArtRequest& q, int w, int& x0, int& x1) {
  x0 = w;
  x1 = 0;
  widenToShown(q, w, x0, x1);
}

bool covers(const SdlArtTextures::Raster& r, const ArtRequest& q) {
  if (!r.shown) return true;
  int x0 = 0, x1 = 0;
  shownColumns(q, r.askedW, x0, x1);
  return x0 >= r.shownFrom && x1 <= r.shownTo;
}

}  // namespace

SdlArtCache::SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log, std::string diskFolder)
    : renderer_(renderer),
      dir_(std::move(artDir)),
      log_(log),
      disk_(std::move(diskFolder), log),
      textures_(renderer),
      rasteriser_([this](Job& j) { make(j); }) {
  made_.reserve(64);
  planned_.reserve(64);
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
  rasterSizeToMake(scaling || !a.kept.empty(), textures_.maxSide(), w, h);
}

void SdlArtCache::fitted(int& w, int& h) const { rasterSizeToMake(false, textures_.maxSide(), w, h); }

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
  return !a || (a->usable && !a->madeAhead && a->kept.empty() && a->making.empty() && a->filling == 0);
}

const SdlTexture* SdlArtCache::find(std::string_view id, int w, int h) const {
  const Art* a = known(id);
  fitted(w, h);
  const int k = a && a->usable ? SdlArtTextures::fitting(a->kept, w, h) : -1;
  return k >= 0 ? &a->kept[static_cast<std::size_t>(k)].tex : nullptr;
}

bool SdlArtCache::missing(const Request& asked) const {
  const Art* a = known(asked.id);
  if (!a) return true;
  if (!a->usable) return false;
  Request q = asked;
  fitted(q.w, q.h);
  const int k = SdlArtTextures::fitting(a->kept, q.w, q.h);
  return k < 0 || !covers(a->kept[static_cast<std::size_t>(k)], q);
}

void SdlArtCache::unreadable(std::string_view id, Art& a, const std::string& why) {
  a.usable = false;
  log_.error("art unreadable: " + dir_ + "/" + std::string(id) + ".svg: " + why);
}

SdlTexture* SdlArtCache::keep(std::string_view id, Art& a, int w, int h, SdlSurfacePtr s, bool opaque,
                              const std::string& why) {
  if (!s) {
    unreadable(id, a, why);
    return nullptr;
  }
  std::string noTexture;
  SdlTexture* t = textures_.keep(a.kept, w, h, std::move(s), opaque, noTexture);
  if (!t) log_.error("art " + std::string(id) + ": no texture: " + noTexture);
  return t;
}

SdlTexture* SdlArtCache::fromDisk(Art& a, int w, int h) {
  SdlTexture read;
  if (!disk_.load(renderer_, a.hash, w, h, read)) return nullptr;
  ++readFromDisk_;
  return textures_.keep(a.kept, w, h, std::move(read));
}

void SdlArtCache::release(std::span<const std::string_view> kept) {
  if (!disk_.enabled()) return;
  for (auto& [id, a] : arts_)
    if (std::find(kept.begin(), kept.end(), std::string_view(id)) == kept.end()) SdlArtTextures::release(a.kept);
}

SdlTexture* SdlArtCache::get(std::string_view id, int w, int h) {
  Art& a = art(id);
  if (!a.usable) return nullptr;
  fitted(w, h);
  if (const int k = SdlArtTextures::fitting(a.kept, w, h); k >= 0) return textures_.use(a.kept, k);
  fillArt(id);
  if (const int k = SdlArtTextures::fitting(a.kept, w, h); k >= 0) return textures_.use(a.kept, k);
  sized(a, false, w, h);
  if (SdlTexture* t = fromDisk(a, w, h)) return t;
  SdlSurfacePtr s = rasteriser_.columns(a.svg, a.box, w, h, 0, w);
  const std::string why = s ? "" : IMG_GetError();
  ++rasterised_;
  ++a.made;
  disk_.store(a.hash, w, h, s.get());
  const bool opaque = s && SdlArtTextures::opaque(s.get());
  return keep(id, a, w, h, std::move(s), opaque, why);
}

// On a rasteriser's thread: the raster read back from the disk cache when it is there, else rasterised (and kept
// there); one wanted only on disk is not rasterised when the disk has it already.
void SdlArtCache::make(Job& j) {
  if (!j.rest() && disk_.enabled()) {
    if (!j.keep && disk_.has(j.hash, j.w, j.h)) return;
    if (j.keep) {
      j.surface = disk_.read(j.hash, j.w, j.h, j.problem);
      if (j.surface) {
        j.x0 = 0;  // the whole raster, also where only the part on screen was asked
        j.x1 = j.w;
        j.fromDisk = true;
        j.opaque = SdlArtTextures::opaque(j.surface.get());
        return;
      }
    }
  }
  j.rasterised = true;
  if (j.rest()) {
    // the columns left and right of those made, in a raster of the whole size
    SdlSurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, j.w, j.h, 32, SDL_PIXELFORMAT_RGBA32));
    j.opaque = true;
    for (const auto& [from, to] : {std::pair{0, j.madeFrom}, std::pair{j.madeTo, j.w}}) {
      if (from >= to || !whole) continue;
      const SdlSurfacePtr piece = rasteriser_.columns(j.svg, j.box, j.w, j.h, from, to);
      if (!piece) {
        j.why = IMG_GetError();
        whole.reset();
        break;
      }
      j.opaque = j.opaque && SdlArtTextures::opaque(piece.get());
      SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
      SDL_Rect at{from, 0, piece->w, piece->h};
      SDL_BlitSurface(piece.get(), nullptr, whole.get(), &at);
    }
    j.surface = std::move(whole);
    return;
  }
  j.surface = rasteriser_.columns(j.svg, j.box, j.w, j.h, j.x0, j.x1);
  if (!j.surface) {
    j.why = IMG_GetError();
    if (j.why.empty()) j.why = "it could not be rasterised";
    return;
  }
  // careful: art made ahead that may never show holds no texture; reading it back when it does costs far less
  if (j.whole() && disk_.store(j.hash, j.w, j.h, j.surface.get()) && !j.keep) {
    j.surface.reset();
    return;
  }
  j.surface = SdlArtTextures::rgba32(std::move(j.surface), j.why);  // textures filled a band or a part at a time
  if (j.surface) j.opaque = SdlArtTextures::opaque(j.surface.get());
}

// Whether the request can be drawn now; if not, what it needs is made sooner when it is on its way, or joins the
// jobs: only the columns it shows when a planned job's raster will serve it, else a job of its own.
bool SdlArtCache::want(const Request& asked, std::vector<Job>& jobs) {
  Art& a = art(asked.id);
  if (!a.usable) return true;
  Request q = asked;
  fitted(q.w, q.h);
  if (a.filling > 0) fillArt(q.id);
  if (const int k = SdlArtTextures::fitting(a.kept, q.w, q.h); k >= 0) {
    const SdlArtTextures::Raster& r = a.kept[static_cast<std::size_t>(k)];
    if (covers(r, q)) return true;
    for (Making& m : a.making)
      if (m.rest && m.w == r.askedW && m.h == r.askedH && !m.now) {
        m.now = true;
        rasteriser_.hurry(m.ticket);
      }
    return false;
  }
  for (Making& m : a.making) {
    if (!m.keep || m.rest || !rasterFits(m.w, m.h, q.w, q.h)) continue;
    // careful: a part that lacks columns shown here is waited for all the same; its rest follows it
    if (!m.now) {
      m.now = true;
      rasteriser_.hurry(m.ticket);
    }
    return false;
  }
  bool planned = !a.making.empty();
  for (Job& j : jobs)
    if (j.id == q.id) {
      planned = true;
      if (rasterFits(j.w, j.h, q.w, q.h)) {
        widenToShown(q, j.w, j.x0, j.x1);
        return false;
      }
    }
  int w = q.w, h = q.h;
  sized(a, planned, w, h);
  Job j;
  j.id = arts_.find(q.id)->first;
  j.svg = a.svg;
  j.box = a.box;
  j.w = w;
  j.h = h;
  j.hash = a.hash;
  if (static_cast<long long>(w) * h < kPartArea || !SdlRasteriser::cuttable(a.box, w, h)) {
    j.x1 = w;
  } else {
    j.x0 = w;
    widenToShown(q, w, j.x0, j.x1);
  }
  jobs.push_back(std::move(j));
  return false;
}

void SdlArtCache::hand(std::vector<Job>& jobs, bool now) {
  for (Job& j : jobs) {
    if (static_cast<float>(j.x1 - j.x0) > kMostPart * static_cast<float>(j.w)) {
      j.x0 = 0;
      j.x1 = j.w;
    }
    Making m;
    m.w = j.w;
    m.h = j.h;
    m.keep = j.keep;
    m.rest = j.rest();
    m.now = now;
    Art& a = arts_.find(j.id)->second;
    m.ticket = rasteriser_.hand(std::move(j), now ? SdlRasteriser::Urgency::Now : SdlRasteriser::Urgency::Ahead);
    a.making.push_back(m);
    ++making_;
  }
  jobs.clear();
}

bool SdlArtCache::prepare(std::span<const Request> requests, Deadline until) {
  for (;;) {
    takeMade();
    bool ready = true;
    for (const Request& q : requests) ready = want(q, planned_) && ready;
    hand(planned_, true);
    if (ready) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    rasteriser_.waitMade(until);
  }
}

void SdlArtCache::ahead(std::span<const Request> requests, Ahead kind) {
  for (const Request& asked : requests) {
    Art& a = art(asked.id, false);
    if (!a.usable) continue;
    Request q = asked;
    fitted(q.w, q.h);
    if (kind == Ahead::MayShow) {
      if (a.madeAhead || !a.kept.empty() || !a.making.empty() || a.filling > 0) continue;
    } else {
      const bool served = SdlArtTextures::fitting(a.kept, q.w, q.h) >= 0 ||
                          std::any_of(a.making.begin(), a.making.end(),
                                      [&](const Making& m) { return m.keep && rasterFits(m.w, m.h, q.w, q.h); }) ||
                          std::any_of(filling_.begin(), filling_.end(), [&](const Filling& f) {
                            return f.id == q.id && rasterFits(f.w, f.h, q.w, q.h);
                          });
      if (served) continue;
    }
    bool planned = false;
    for (const Job& j : planned_) planned = planned || j.id == q.id;
    if (planned && kind == Ahead::MayShow) continue;
    int w = q.w, h = q.h;
    sized(a, planned, w, h);
    Job j;
    j.id = arts_.find(q.id)->first;
    j.svg = a.svg;
    j.box = a.box;
    j.w = w;
    j.h = h;
    j.x1 = w;
    j.hash = a.hash;
    j.keep = kind == Ahead::WillShow || !disk_.enabled();
    if (!j.keep) a.madeAhead = true;
    planned_.push_back(std::move(j));
  }
  hand(planned_, false);
}

void SdlArtCache::takeMade() {
  made_.clear();
  rasteriser_.takeMade(made_);
  // careful: in the order handed over, not the order made, so that which raster an art keeps never depends on timing
  std::sort(made_.begin(), made_.end(), [](const Job& x, const Job& y) { return x.ticket < y.ticket; });
  for (Job& j : made_) take(j);
  made_.clear();
}

// Keeps what a job made: as a texture at once when a draw waits for it, else a band at a time as collect allows; a
// raster that was wanted only on disk and went there comes back empty.
void SdlArtCache::take(Job& j) {
  const auto it = arts_.find(j.id);
  const std::string_view id = it->first;
  Art& a = it->second;
  const auto m = std::find_if(a.making.begin(), a.making.end(), [&](const Making& x) { return x.ticket == j.ticket; });
  const Making made = *m;
  a.making.erase(m);
  --making_;
  if (!j.problem.empty()) log_.error(j.problem);
  if (j.rasterised && !made.rest) {
    ++rasterised_;
    ++a.made;
  }
  if (j.fromDisk) ++readFromDisk_;
  if (made.rest) {
    finishPart(id, a, j);
    return;
  }
  if (!j.surface) {
    if (!j.why.empty()) unreadable(id, a, j.why);  // else it was wanted on disk only, and went there
    return;
  }
  if (!j.whole()) {
    keepPart(id, a, j, std::move(j.surface));
    return;
  }
  if (made.now) {
    keep(id, a, j.w, j.h, std::move(j.surface), j.opaque, j.why);
    return;
  }
  Filling f;
  f.id = id;
  f.w = j.w;
  f.h = j.h;
  f.pixels = std::move(j.surface);
  f.tex.opaque = j.opaque;
  filling_.push_back(std::move(f));
  ++a.filling;
}

void SdlArtCache::keepPart(std::string_view id, Art& a, const Job& j, SdlSurfacePtr s) {
  std::string noTexture;
  if (!textures_.keepPart(a.kept, j.w, j.h, j.x0, std::move(s), noTexture)) {
    log_.error("art " + std::string(id) + ": no texture: " + noTexture);
    return;
  }
  const SdlArtTextures::Raster* r = SdlArtTextures::part(a.kept, j.w, j.h);
  Job rest;
  rest.id = id;
  rest.svg = a.svg;
  rest.box = a.box;
  rest.w = j.w;
  rest.h = j.h;
  rest.x1 = j.w;
  rest.madeFrom = r->shownFrom;
  rest.madeTo = r->shownTo;
  rest.hash = a.hash;
  std::vector<Job> one;
  one.push_back(std::move(rest));
  hand(one, false);
}

void SdlArtCache::finishPart(std::string_view id, Art& a, Job& j) {
  SdlArtTextures::Raster* r = SdlArtTextures::part(a.kept, j.w, j.h);
  if (!r) return;  // let go of meanwhile
  const SdlSurfacePtr whole = textures_.finish(*r, std::move(j.surface), j.opaque);
  if (!whole) {
    unreadable(id, a, "only part of it could be rasterised");
    return;
  }
  disk_.store(a.hash, j.w, j.h, whole.get());
}

bool SdlArtCache::fill(Filling& f, long long& pixels) {
  Art& a = arts_.find(f.id)->second;
  const int w = f.pixels->w, h = f.pixels->h;
  if (!f.tex.texture) {
    f.tex.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!f.tex.texture) {
      log_.error("art " + std::string(f.id) + ": no texture: " + SDL_GetError());
      --a.filling;
      return true;
    }
    f.tex.w = w;
    f.tex.h = h;
  }
  const int rows = static_cast<int>(std::clamp(pixels / std::max(1, w), 1LL, static_cast<long long>(h - f.rows)));
  const SDL_Rect band{0, f.rows, w, rows};
  SDL_UpdateTexture(f.tex.texture.get(), &band, static_cast<const Uint8*>(f.pixels->pixels) + f.rows * f.pixels->pitch,
                    f.pixels->pitch);
  f.rows += rows;
  pixels -= static_cast<long long>(rows) * w;
  if (f.rows < h) return false;
  f.pixels.reset();
  textures_.keep(a.kept, f.w, f.h, std::move(f.tex));
  --a.filling;
  return true;
}

void SdlArtCache::fillArt(std::string_view id) {
  for (auto it = filling_.begin(); it != filling_.end();) {
    long long all = std::numeric_limits<long long>::max();
    if (it->id == id && fill(*it, all)) it = filling_.erase(it);
    else ++it;
  }
}

long long SdlArtCache::collect(long long pixels) {
  long long left = pixels;
  takeMade();
  while (!filling_.empty() && left > 0 && fill(filling_.front(), left)) filling_.pop_front();
  return pixels - left;
}

void SdlArtCache::settle() {
  while (making_ > 0 || !filling_.empty()) {
    rasteriser_.waitAll();
    collect(std::numeric_limits<long long>::max());
  }
}

}  // namespace dtd
