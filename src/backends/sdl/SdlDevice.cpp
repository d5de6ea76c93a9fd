/*
 * Serves the game's device requests by passing each to the window, to SDL or to the record given
 * at construction.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>

#include <string>

#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {

void SdlDevice::lockLandscape() {
  if (landscape_) return;  // careful: the game calls this every frame
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  landscape_ = true;
}

void SdlDevice::setFullScreen(bool on) { window_.setFullScreen(on); }

Reachability SdlDevice::reachability() const { return given_.reachability(); }

std::optional<int> SdlDevice::setting(std::string_view key) const { return given_.setting(key); }

// A string_view need not end in a null, which SDL's C string must.
void SdlDevice::openLink(std::string_view url) { SDL_OpenURL(std::string(url).c_str()); }

}  // namespace dtd
