#include "backends/sdl/SdlRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

constexpr int kMostJobThreads = 4;    // arts rasterised at once, beside the main thread making textures
constexpr int kMostAheadThreads = 2;  // of them made ahead, so that art drawn now always finds a thread soon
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

long long area(const SdlRasteriser::Job& j) { return static_cast<long long>(j.x1 - j.x0) * j.h; }

}  // namespace

SdlRasteriser::SdlRasteriser(Make make)
    : make_(std::move(make)),
      // careful: art made ahead must leave a core to the thread that plays and draws, or on two cores a scene's
      // frames wait behind the next scene's art
      aheadThreads_(std::clamp(static_cast<int>(usableCores()) - 1, 1, kMostAheadThreads)),
      pool_(std::min(usableCores(), static_cast<unsigned>(kMostStrips))) {}

SdlRasteriser::~SdlRasteriser() {
  std::unique_lock lock(m_);
  stopping_ = true;
  queue_.clear();
  changed_.wait(lock, [this] { return workers_ == 0; });
}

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

std::uint64_t SdlRasteriser::hand(Job j, Urgency u) {
  std::lock_guard lock(m_);
  j.ticket = ++tickets_;
  const std::uint64_t ticket = j.ticket;
  queue_.push_back({std::move(j), u});
  ++handedOver_;
  if (workers_ < std::min(static_cast<int>(pool_.threads()), kMostJobThreads)) {
    ++workers_;
    pool_.post([this] { work(); });
  }
  return ticket;
}

void SdlRasteriser::hurry(std::uint64_t ticket) {
  std::lock_guard lock(m_);
  for (Queued& q : queue_)
    if (q.job.ticket == ticket && q.urgency == Urgency::Ahead) {
      q.urgency = Urgency::Now;
      if (workers_ < std::min(static_cast<int>(pool_.threads()), kMostJobThreads)) {
        ++workers_;
        pool_.post([this] { work(); });
      }
      return;
    }
}

void SdlRasteriser::work() {
  std::unique_lock lock(m_);
  for (;;) {
    auto pick = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (it->urgency == Urgency::Now && (pick == queue_.end() || area(it->job) > area(pick->job))) pick = it;
    if (pick == queue_.end() && aheadRunning_ < aheadThreads_) pick = queue_.begin();
    if (stopping_ || pick == queue_.end()) break;
    Queued q = std::move(*pick);
    queue_.erase(pick);
    if (q.urgency == Urgency::Ahead) ++aheadRunning_;
    lock.unlock();
    make_(q.job);
    lock.lock();
    if (q.urgency == Urgency::Ahead) --aheadRunning_;
    made_.push_back(std::move(q.job));
    changed_.notify_all();
  }
  --workers_;
  changed_.notify_all();
}

bool SdlRasteriser::waitMade(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(m_);
  const auto some = [this] { return !made_.empty() || handedOver_ == 0; };
  // careful: a wait until the clock's end overflows in some libraries' conversions and returns at once
  if (until == std::chrono::steady_clock::time_point::max()) changed_.wait(lock, some);
  else changed_.wait_until(lock, until, some);
  return !made_.empty();
}

void SdlRasteriser::waitAll() {
  std::unique_lock lock(m_);
  changed_.wait(lock, [this] { return made_.size() == handedOver_; });
}

void SdlRasteriser::takeMade(std::vector<Job>& out) {
  std::lock_guard lock(m_);
  for (Job& j : made_) out.push_back(std::move(j));
  handedOver_ -= made_.size();
  made_.clear();
}

std::size_t SdlRasteriser::outstanding() const {
  std::lock_guard lock(m_);
  return handedOver_;
}

}  // namespace dtd
