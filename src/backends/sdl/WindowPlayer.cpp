#include "backends/sdl/WindowPlayer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "runtime/run/Runtime.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMostCatchUp = 4;  // frames made up after a stall; the rest of it is dropped
// How long a drawing waits for art not made yet before the picture shown is kept instead: a scene's first frame
// waits only when its art is almost made.
constexpr auto kArtWait = std::chrono::milliseconds(10);
// Pixels of textures filled a turn of art made ahead (2 MB): a few milliseconds of a frame's 16 in a page under 4x
// processor throttling.
constexpr long long kAheadPixels = 1 << 19;
constexpr int kNextScenesAfter = 2;  // presents into a scene before the scenes after it are drawn for their art

// A page's frame function comes once a display refresh, a little early or late each time; the native loop wakes
// when the next frame is due.
#if defined(__EMSCRIPTEN__)
constexpr FrameClock::Pace kPace = FrameClock::Pace::Display;
#else
constexpr FrameClock::Pace kPace = FrameClock::Pace::Exact;
#endif

// A press on the close button or the banner goes to the ad; a full-screen ad takes every press, as it covers the game.
bool adTakes(SimulatedAds* ads, Vec2 at) {
  if (!ads) return false;
  const AdDisplay d = ads->display();
  if (AdOverlay::onClose(d, at)) ads->closeFullScreen();
  else if (AdOverlay::onBanner(d, at)) ads->tapBanner();
  else return d.fullScreen != AdDisplay::FullScreen::None;
  return true;
}

}  // namespace

WindowPlayer::Clock WindowPlayer::Clock::system() {
  Clock c;
  c.now = [] { return SDL_GetPerformanceCounter(); };
  c.ticksPerSecond = SDL_GetPerformanceFrequency();
  c.idle = [perSecond = c.ticksPerSecond](std::uint64_t ticks) {
    const std::uint64_t ms = ticks * 1000 / perSecond;
    SDL_Delay(static_cast<Uint32>(ms > 0 ? (ms < 50 ? ms : 50) : 1));
  };
  return c;
}

WindowPlayer::WindowPlayer(SdlWindow& window, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
                           const std::string& assetDir, Clock clock, const std::string& artDiskCache)
    : window_(window),
      audio_(audio),
      rt_(rt),
      ads_(ads),
      clock_(std::move(clock)),
      frames_(clock_.ticksPerSecond, kFramesPerSecond, kMostCatchUp, kPace),
      pump_(rt, window, [ads](Vec2 at) { return adTakes(ads, at); }),
      renderer_(window.renderer(), assetDir, rt.log(), artDiskCache) {
  overlay_.reserve(16);
}

bool WindowPlayer::paint(SdlRenderer::Paint mode, SdlArtCache::Deadline until) {
  if (rt_.loads() != loads_) {
    loads_ = rt_.loads();
    renderer_.sceneChanged();
    nextIn_ = kNextScenesAfter;
  }
  list_.build(rt_);
  overlay_.clear();
  takeOver_.build(rt_.realTime(), overlay_);
  if (ads_) adOverlay_.build(ads_->display(), overlay_);
  return renderer_.draw(list_, overlay_, mode, until);
}

bool WindowPlayer::capture(const std::string& file, std::string& why) {
  if (paint(SdlRenderer::Paint::Always, SdlArtCache::Deadline::max())) unshown_ = true;
  return window_.capture(renderer_.letterbox(), file, why);
}

void WindowPlayer::present(bool redraw) {
  // careful: a window that lost its picture has nothing else to show, so it waits for the art
  const auto now = std::chrono::steady_clock::now();
  const SdlArtCache::Deadline until = redraw ? SdlArtCache::Deadline::max() : now + kArtWait;
  const bool changed = paint(redraw ? SdlRenderer::Paint::Always : SdlRenderer::Paint::IfChanged, until);
  if (renderer_.held()) {
    if (!heldSince_) heldSince_ = now;
  } else {
    if (heldSince_ && held_)
      held_(std::chrono::duration<double>(std::chrono::steady_clock::now() - *heldSince_).count());
    heldSince_.reset();
    // Nothing on screen changed: the picture shown stays, unless a capture painted one that was not shown yet.
    if (changed || redraw || unshown_) {
      SDL_RenderPresent(window_.renderer());
      unshown_ = false;
      if (presented_) presented_();
    }
    if (nextIn_ >= 0 && nextIn_-- == 0 && nextScenes_)
      nextScenes_([this](const DrawList& next) { renderer_.prepareScene(next); });
  }
  renderer_.prepareUpcoming(kAheadPixels);
}

void WindowPlayer::setAway(bool away, std::uint64_t now) {
  if (away == away_) return;
  away_ = away;
  audio_.setPaused(away);
  if (!away) frames_.restart(now);  // careful: the time away is not made up in frames
}

void WindowPlayer::showTakeOver() { takeOver_.begin(rt_.realTime()); }

void WindowPlayer::start(Frame frame, std::uint64_t now) {
  frame_ = std::move(frame);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window_.renderer(), &info);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  rt_.log().trace(std::string("window ") + (info.name ? info.name : "?") + " " + std::to_string(w) + "x" + std::to_string(h));
  frames_.restart(now);
  present(true);
#if defined(__EMSCRIPTEN__)
  // the page shows its own loading screen until the game has a picture
  EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
#endif
}

bool WindowPlayer::turn(std::uint64_t now) {
  pump_.pump();
  if (pump_.quitRequested()) return false;
  setAway(pump_.paused(), now);
  if (away_) {
    idle_ = clock_.ticksPerSecond / 20;  // nothing to play or draw: look at the events a few times a second
    return true;
  }
  const int due = frames_.due(now);
  for (int i = 0; i < due; ++i) {
    if (!frame_()) return false;
    audio_.stopOrphans(rt_);  // sounds whose objects are gone stop
  }
  const bool redraw = pump_.takeRedraw();
  if (due > 0 || redraw) present(redraw);
  idle_ = due > 0 || redraw ? 0 : frames_.untilNext();
  return true;
}

int WindowPlayer::run(Frame frame, std::function<int()> done) {
  done_ = std::move(done);
  start(std::move(frame), clock_.now());
#if defined(__EMSCRIPTEN__)
  // The browser paces the turns and gets its thread back between them; the callback reaches only this player,
  // which outlives the frames given up below.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto& player = *static_cast<WindowPlayer*>(arg);
        if (player.turn(player.clock_.now())) return;
        emscripten_cancel_main_loop();
        const int code = player.done_();
        std::fflush(stdout);
        // careful: the page goes on to its goodbye screen; ending the runtime under running threads breaks it
        emscripten_run_script(("if (Module.onExit) Module.onExit(" + std::to_string(code) + ")").c_str());
      },
      this, 0, 1);
  return 0;  // not reached: the call above does not return
#else
  while (turn(clock_.now()))
    if (idle_ > 0) clock_.idle(idle_);
  return done_();
#endif
}

}  // namespace dtd
