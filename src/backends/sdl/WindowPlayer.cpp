#include "backends/sdl/WindowPlayer.h"

#include <SDL.h>

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "runtime/Runtime.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMostCatchUp = 4;  // frames made up after a stall; the rest of it is dropped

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
#if defined(__EMSCRIPTEN__)
  c.idle = [](std::uint64_t) {};  // the browser's frame callback waits between turns; a delay would block the page
#else
  c.idle = [perSecond = c.ticksPerSecond](std::uint64_t ticks) {
    const std::uint64_t ms = ticks * 1000 / perSecond;
    SDL_Delay(static_cast<Uint32>(ms > 0 ? (ms < 50 ? ms : 50) : 1));
  };
#endif
  return c;
}

WindowPlayer::WindowPlayer(SdlWindow& window, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
                           const std::string& assetDir, Clock clock, const std::string& artDiskCache)
    : window_(window),
      audio_(audio),
      rt_(rt),
      ads_(ads),
      clock_(std::move(clock)),
      frames_(clock_.ticksPerSecond, kFramesPerSecond, kMostCatchUp),
      pump_(rt, window, [ads](Vec2 at) { return adTakes(ads, at); }),
      renderer_(window.renderer(), assetDir, rt.log(), artDiskCache) {
  overlay_.reserve(16);
}

void WindowPlayer::paint() {
  if (rt_.loads() != loads_) {
    loads_ = rt_.loads();
    renderer_.sceneChanged();
  }
  list_.build(rt_);
  overlay_.clear();
  if (ads_) adOverlay_.build(ads_->display(), overlay_);
  renderer_.draw(list_, overlay_);
}

bool WindowPlayer::capture(const std::string& file, std::string& why) {
  paint();
  return window_.capture(renderer_.letterbox(), file, why);
}

void WindowPlayer::present() {
  paint();
  SDL_RenderPresent(window_.renderer());
  renderer_.prepareUpcoming();
}

void WindowPlayer::setAway(bool away) {
  if (away == away_) return;
  away_ = away;
  audio_.setPaused(away);
  if (!away) frames_.restart(clock_.now());  // careful: the time away is not made up in frames
}

void WindowPlayer::stepped() { audio_.stopOrphans(rt_); }

bool WindowPlayer::turn() {
  pump_.pump();
  if (pump_.quitRequested()) return false;
  setAway(pump_.paused());
  if (away_) {
    clock_.idle(clock_.ticksPerSecond / 20);
    return true;
  }
  const int due = frames_.due(clock_.now());
  for (int i = 0; i < due && !away_; ++i) {
    if (!tick_()) return false;
    setAway(pump_.paused());
  }
  if (due > 0 || pump_.takeRedraw()) present();
  else clock_.idle(frames_.untilNext());
  return true;
}

int WindowPlayer::run(const std::function<bool()>& tick, const std::function<int()>& done) {
  tick_ = tick;
  done_ = done;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window_.renderer(), &info);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  rt_.log().trace(std::string("window ") + (info.name ? info.name : "?") + " " + std::to_string(w) + "x" + std::to_string(h));
  frames_.restart(clock_.now());
  present();
#if defined(__EMSCRIPTEN__)
  // The browser paces the turns (its frame callback) and gets its thread back between them. The call below never
  // returns: the frames of this call and its callers are given up, so the callback reaches only this player.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto& player = *static_cast<WindowPlayer*>(arg);
        if (player.turn()) return;
        emscripten_cancel_main_loop();
        const int code = player.done_();
        std::fflush(stdout);
        // careful: the page goes on (its goodbye screen); ending the runtime under running threads breaks it
        emscripten_run_script(("if (Module.onExit) Module.onExit(" + std::to_string(code) + ")").c_str());
      },
      this, 0, 1);
  return 0;  // not reached
#else
  while (turn()) {
  }
  return done_();
#endif
}

}  // namespace dtd
