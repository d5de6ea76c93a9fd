#include "backends/sdl/SdlArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/base/Log.h"
#include "runtime/base/TextFile.h"
#include "backends/raster/RasterDiskCache.h"

namespace dtd {
namespace {

constexpr std::uintmax_t kArtFileBytes = 8 * 1024 * 1024;  // the largest SVG read; the biggest shipped is 56 KB
constexpr long long kPartArea = 500'000;  // pixels (two strips); art this big is made first only where it shows
constexpr float kMostPart = 0.8f;         // a part on screen wider than this (of the whole) is made whole

}  // namespace

SdlArtCache::SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log, std::string diskFolder)
    : renderer_(renderer), dir_(std::move(artDir)), log_(log), disk_(std::move(diskFolder), log), textures_(renderer) {}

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
  return !a || (a->usable && !a->madeAhead && a->kept.empty());
}

const SdlTexture* SdlArtCache::find(std::string_view id, int w, int h) const {
  const Art* a = known(id);
  const int k = a && a->usable ? SdlArtTextures::fitting(a->kept, w, h) : -1;
  return k >= 0 ? &a->kept[static_cast<std::size_t>(k)].tex : nullptr;
}

bool SdlArtCache::missing(std::string_view id, int w, int h) const {
  const Art* a = known(id);
  if (!a) return true;
  return a->usable && SdlArtTextures::fitting(a->kept, w, h) < 0;
}

void SdlArtCache::unreadable(std::string_view id, Art& a, const std::string& why) {
  a.usable = false;
  log_.error("art unreadable: " + dir_ + "/" + std::string(id) + ".svg: " + why);
}

SdlTexture* SdlArtCache::keep(std::string_view id, Art& a, int w, int h, SdlSurfacePtr s, const std::string& why) {
  if (!s) {
    unreadable(id, a, why);
    return nullptr;
  }
  std::string noTexture;
  SdlTexture* t = textures_.keep(a.kept, w, h, std::move(s), noTexture);
  if (!t) log_.error("art " + std::string(id) + ": no texture: " + noTexture);
  return t;
}

void SdlArtCache::keepPart(std::string_view id, Art& a, int w, int h, int x0, SdlSurfacePtr s, std::string why) {
  if (s) s = SdlArtTextures::rgba32(std::move(s), why);
  if (!s) {
    unreadable(id, a, why);
    return;
  }
  if (std::string noTexture; !textures_.keepPart(a.kept, w, h, x0, std::move(s), noTexture))
    log_.error("art " + std::string(id) + ": no texture: " + noTexture);
}

void SdlArtCache::finishParts() {
  struct Rest {
    std::string_view id;
    Art* art;
    SdlArtTextures::Raster* raster;
    int left = -1, right = -1;  // the jobs making the columns left and right of the part made; -1 for none
  };
  std::vector<Rest> rests;
  std::vector<Job> pieces;
  const auto piece = [&](const Art& a, const SdlArtTextures::Raster& r, int x0, int x1) {
    pieces.push_back({{}, a.svg, a.box, r.askedW, r.askedH, x0, x1, nullptr, {}});
    return static_cast<int>(pieces.size()) - 1;
  };
  for (auto& [id, a] : arts_)
    for (SdlArtTextures::Raster& r : a.kept)
      if (r.shown) {
        Rest q{id, &a, &r};
        if (r.shownFrom > 0) q.left = piece(a, r, 0, r.shownFrom);
        if (r.shownTo < r.askedW) q.right = piece(a, r, r.shownTo, r.askedW);
        rests.push_back(q);
      }
  rasteriser_.makeAll(pieces);
  const auto made = [&](int k) { return k < 0 ? nullptr : std::move(pieces[static_cast<std::size_t>(k)].surface); };
  for (Rest& q : rests) {
    const SdlSurfacePtr whole = textures_.finish(*q.raster, made(q.left), made(q.right));
    if (!whole) {
      unreadable(q.id, *q.art, "only part of it could be rasterised");
      continue;
    }
    disk_.store(q.art->hash, q.raster->askedW, q.raster->askedH, whole.get());
  }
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
  if (const int k = SdlArtTextures::fitting(a.kept, w, h); k >= 0) return textures_.use(a.kept, k);
  sized(a, false, w, h);
  if (SdlTexture* t = fromDisk(a, w, h)) return t;
  SdlSurfacePtr s = rasteriser_.columns(a.svg, a.box, w, h, 0, w);
  const std::string why = s ? "" : IMG_GetError();
  ++rasterised_;
  ++a.made;
  disk_.store(a.hash, w, h, s.get());
  return keep(id, a, w, h, std::move(s), why);
}

void SdlArtCache::prepare(std::span<const Request> requests, bool ahead) {
  if (textures_.parts() > 0) finishParts();
  std::vector<Job> jobs;
  for (const Request& q : requests) plan(q, ahead, jobs);
  for (Job& j : jobs)
    if (static_cast<float>(j.x1 - j.x0) > kMostPart * static_cast<float>(j.w)) {
      j.x0 = 0;
      j.x1 = j.w;
    }
  rasteriser_.run(jobs, [&](Job& j) { take(j, ahead); });
}

// What a request needs made joins the jobs: nothing when a kept raster serves it, only the columns it shows when a
// planned job's raster will, a texture straight from the disk cache when that has it, else a job of its own.
void SdlArtCache::plan(const Request& q, bool ahead, std::vector<Job>& jobs) {
  Art& a = art(q.id, !ahead);
  if (!a.usable || (ahead && (a.madeAhead || !a.kept.empty()))) return;
  if (SdlArtTextures::fitting(a.kept, q.w, q.h) >= 0) return;
  bool planned = false;
  for (Job& j : jobs)
    if (j.id == q.id) {
      planned = true;
      if (rasterFits(j.w, j.h, q.w, q.h)) {
        widenToShown(q, j.w, j.x0, j.x1);
        return;
      }
    }
  int w = q.w, h = q.h;
  sized(a, planned, w, h);
  if (ahead && disk_.enabled()) {
    a.madeAhead = true;
    if (disk_.has(a.hash, w, h)) return;
  }
  if (fromDisk(a, w, h)) return;
  Job j{q.id, a.svg, a.box, w, h, 0, 0, nullptr, {}};
  if (ahead || static_cast<long long>(w) * h < kPartArea || !SdlRasteriser::cuttable(a.box, w, h)) {
    j.x1 = w;
  } else {
    j.x0 = w;
    widenToShown(q, w, j.x0, j.x1);
  }
  jobs.push_back(std::move(j));
}

// Keeps what a job made as a texture, or, for art made ahead, only in the disk cache when there is one: it may never
// show, and reading it back when it does costs far less than holding its texture until then.
void SdlArtCache::take(Job& j, bool ahead) {
  Art& a = arts_.find(j.id)->second;
  SdlSurfacePtr s = std::move(j.surface);  // careful: let go of once taken, not when every job is
  ++rasterised_;
  ++a.made;
  if (!j.whole()) keepPart(j.id, a, j.w, j.h, j.x0, std::move(s), j.why);
  else if (!(disk_.store(a.hash, j.w, j.h, s.get()) && ahead)) keep(j.id, a, j.w, j.h, std::move(s), j.why);
}

}  // namespace dtd
