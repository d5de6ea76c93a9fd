#include "backends/sdl/SoftwareCanvas.h"

#include <SDL.h>

#include "runtime/base/Screen.h"
#include "backends/sdl/SdlPng.h"

namespace dtd {

SoftwareCanvas::SoftwareCanvas(const std::string& assetDir, Log& log, const std::string& artDiskCache) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 32,
                                            SDL_PIXELFORMAT_RGBA32);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) {
    problem_ = std::string("no software renderer: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<SdlRenderer>(renderer_, assetDir, log, artDiskCache);
}

SoftwareCanvas::~SoftwareCanvas() {
  drawer_.reset();  // careful: its textures belong to the renderer and go first
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const DrawList& list, std::span<const DrawCommand> overlay) {
  if (!drawer_) return;
  drawer_->draw(list, overlay);
  SDL_RenderPresent(renderer_);
  drawer_->prepareUpcoming();
}

bool SoftwareCanvas::capture(const DrawList& list, std::span<const DrawCommand> overlay, const std::string& file,
                             std::string& why) {
  if (!drawer_) {
    why = problem_;
    return false;
  }
  draw(list, overlay);
  return writePng(surface_, file, why);
}

}  // namespace dtd
