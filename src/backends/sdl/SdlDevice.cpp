/*
 * Passes device requests to the window, to SDL or to the record of given values, and opens links
 * only while neither the demo nor a monkey plays.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "runtime/base/Log.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {

SdlDevice::SdlDevice(SdlWindow& window, const HeadlessDevice& given, Opener opener)
    : window_(window), given_(given), opener_(std::move(opener)) {
  // An empty opener is replaced here, so openLink can call it unchecked.
  if (!opener_) opener_ = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
}

void SdlDevice::lockLandscape() {
  if (landscape_) return;  // careful: the game calls this every frame
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  // Remembered so that the hint is set only once.
  landscape_ = true;
}

void SdlDevice::setFullScreen(bool on) { window_.setFullScreen(on); }

Reachability SdlDevice::reachability() const { return given_.reachability(); }

std::optional<int> SdlDevice::setting(std::string_view key) const { return given_.setting(key); }

void SdlDevice::openLink(std::string_view url) {
  if (!playingItself_ && !monkeyPlaying_) {
    opener_(std::string(url));
    return;
  }
  // Without a log the link is dropped silently.
  if (log_) log_->trace(monkeyPlaying_ ? "link not opened: a monkey plays" : "link not opened: the demo plays itself");
}

}  // namespace dtd
