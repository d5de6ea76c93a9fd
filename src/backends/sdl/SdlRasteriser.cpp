#include "backends/sdl/SdlRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#if !SDL_IMAGE_VERSION_ATLEAST(2, 6, 0)
#error "SDL2_image 2.6 or later is needed: it rasterises SVG at a given size"
#endif

namespace dtd {
namespace {

constexpr unsigned kMostJobThreads = 4;    // arts rasterised at once, beside the main thread making textures
constexpr long long kStripArea = 250'000;  // pixels; bigger art is rasterised in vertical strips side by side
constexpr int kMostStrips = 8;

// The cores this process may run on: strips and jobs beyond them only add work (each strip reads the whole document).
unsigned usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

SdlSurfacePtr rasteriseWhole(std::string_view svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SdlSurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

// The part of the document shown in columns [x0, x1) of its w-pixel-wide raster.
SvgBox columnsOf(const SvgBox& box, int w, int x0, int x1) {
  return {box.x + box.w * static_cast<float>(x0) / static_cast<float>(w), box.y,
          box.w * static_cast<float>(x1 - x0) / static_cast<float>(w), box.h};
}

}  // namespace

SdlRasteriser::SdlRasteriser() : pool_(std::min(usableCores(), static_cast<unsigned>(kMostStrips))) {}

bool SdlRasteriser::cuttable(const SvgBox& box, int w, int h) {
  const float aspect = (static_cast<float>(w) / static_cast<float>(h)) / (box.w / box.h);
  return std::abs(aspect - 1) <= 0.01f;
}

// Big art (a wall several screens wide) costs its area: strips of it are rasterised on threads at once, each from the
// same document cut to its part, and put together. Strips meet at whole pixels, so no seam shows.
SdlSurfacePtr SdlRasteriser::columns(std::string_view svg, const SvgBox& box, int w, int h, int x0, int x1) {
  const bool whole = x0 == 0 && x1 == w;
  if (!cuttable(box, w, h)) return whole ? rasteriseWhole(svg, w, h) : nullptr;
  const int width = x1 - x0;
  const long long area = static_cast<long long>(width) * h;
  const int n = static_cast<int>(std::min({static_cast<long long>(usableCores()), (area + kStripArea - 1) / kStripArea,
                                           width / 64LL, kMostStrips + 0LL}));
  if (n <= 1) return whole ? rasteriseWhole(svg, w, h) : rasteriseWhole(svgPart(svg, columnsOf(box, w, x0, x1)), width, h);
  std::vector<SdlSurfacePtr> strips(static_cast<std::size_t>(n));
  pool_.forEach(strips.size(), [&](std::size_t k) {
    const int from = x0 + width * static_cast<int>(k) / n, to = x0 + width * static_cast<int>(k + 1) / n;
    strips[k] = rasteriseWhole(svgPart(svg, columnsOf(box, w, from, to)), to - from, h);
  });
  SdlSurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, SDL_PIXELFORMAT_RGBA32));
  for (int k = 0; k < n && out; ++k) {
    SDL_Surface* strip = strips[static_cast<std::size_t>(k)].get();
    if (!strip) {
      out.reset();
      break;
    }
    SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_NONE);
    SDL_Rect at{width * k / n, 0, strip->w, strip->h};
    SDL_BlitSurface(strip, nullptr, out.get(), &at);
  }
  return out;
}

void SdlRasteriser::makeAll(std::span<Job> jobs) {
  pool_.forEach(jobs.size(), [&](std::size_t k) {
    Job& j = jobs[k];
    j.surface = columns(j.svg, j.box, j.w, j.h, j.x0, j.x1);
    if (!j.surface) j.why = IMG_GetError();
  });
}

void SdlRasteriser::run(std::vector<Job>& jobs, const std::function<void(Job&)>& done) {
  if (jobs.empty()) return;
  std::sort(jobs.begin(), jobs.end(), [](const Job& x, const Job& y) {
    return static_cast<long long>(x.w) * x.h > static_cast<long long>(y.w) * y.h;
  });
  std::vector<std::atomic<bool>> made(jobs.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&](std::size_t) {
    for (std::size_t k; (k = next.fetch_add(1)) < jobs.size();) {
      Job& j = jobs[k];
      j.surface = columns(j.svg, j.box, j.w, j.h, j.x0, j.x1);
      if (!j.surface) j.why = IMG_GetError();
      made[k].store(true);
      made[k].notify_one();
    }
  };
  const std::size_t workers = std::min({pool_.threads(), std::size_t{kMostJobThreads}, jobs.size()});
  const RasterPool::Running running = pool_.begin(workers, work);
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    made[k].wait(false);
    done(jobs[k]);
  }
}

}  // namespace dtd
