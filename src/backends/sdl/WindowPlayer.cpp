#include "backends/sdl/WindowPlayer.h"

#include <SDL.h>

#include "runtime/Runtime.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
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
  c.idle = [perSecond = c.ticksPerSecond](std::uint64_t ticks) {
    const std::uint64_t ms = ticks * 1000 / perSecond;
    SDL_Delay(static_cast<Uint32>(ms > 0 ? (ms < 50 ? ms : 50) : 1));
  };
  return c;
}

WindowPlayer::WindowPlayer(SdlWindow& window, SdlDevice& device, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
                           const std::string& assetDir, Clock clock, const std::string& artDiskCache)
    : window_(window),
      device_(device),
      audio_(audio),
      rt_(rt),
      ads_(ads),
      clock_(std::move(clock)),
      frames_(clock_.ticksPerSecond, kFramesPerSecond, kMostCatchUp),
      pump_(rt, window, [ads](Vec2 at) { return adTakes(ads, at); }),
      renderer_(window.renderer(), assetDir, rt.log(), artDiskCache) {
  overlay_.reserve(16);
}

Script::Hooks WindowPlayer::scriptHooks(std::function<void(Reachability)> setNetwork) {
  Script::Hooks h;
  h.input = pump_.scriptInput();
  h.setNetwork = std::move(setNetwork);
  h.screenshot = [this](const std::string& file, std::string& why) { return capture(file, why); };
  return h;
}

void WindowPlayer::paint() {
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
}

void WindowPlayer::setAway(bool away) {
  if (away == away_) return;
  away_ = away;
  audio_.setPaused(away);
  if (!away) frames_.restart(clock_.now());  // careful: the time away is not made up in frames
}

WindowPlayer::Turn WindowPlayer::frame(Script& script, const Limits& limits, FrameCapture& periodic, int& code) {
  const Script::Status s = script.beforeFrame();
  if (s == Script::Status::Failed) {
    failure_ = script.failure();
    code = 1;
    return Turn::End;
  }
  if (s == Script::Status::Done && limits.scripted && !limits.until) return Turn::End;
  if (limits.until && rt_.time() + Runtime::kFrameDuration / 2 > *limits.until) return Turn::End;
  pump_.pump();  // the script's posted events reach the runtime in this frame, as in a headless run
  if (pump_.quitRequested()) return Turn::End;
  if (ads_) {
    ads_->advance(Runtime::kFrameDuration);
    ads_->flush();  // careful: every ad event due by now reaches this frame, so a run plays the same each time
  }
  if (ads_ && ads_->paused()) return Turn::Go;  // the frame passes for the player and the script, not the game
  rt_.step();
  audio_.stopOrphans(rt_);
  if (device_.quitRequested()) return Turn::End;
  if (const std::string file = periodic.due(rt_.time(), rt_.frame()); !file.empty()) {
    std::string why;
    if (!capture(file, why)) rt_.log().error("capture: " + why);
  }
  return Turn::Go;
}

int WindowPlayer::run(Script& script, const Limits& limits, FrameCapture& periodic) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window_.renderer(), &info);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  rt_.log().trace(std::string("window ") + (info.name ? info.name : "?") + " " + std::to_string(w) + "x" + std::to_string(h));
  int code = 0;
  frames_.restart(clock_.now());
  present();
  for (;;) {
    pump_.pump();
    if (pump_.quitRequested()) return code;
    setAway(pump_.paused());
    if (away_) {
      clock_.idle(clock_.ticksPerSecond / 20);
      continue;
    }
    const int due = frames_.due(clock_.now());
    for (int i = 0; i < due && !away_; ++i) {
      if (frame(script, limits, periodic, code) == Turn::End) return code;
      setAway(pump_.paused());
    }
    if (due > 0 || pump_.takeRedraw()) present();
    else clock_.idle(frames_.untilNext());
  }
}

}  // namespace dtd
