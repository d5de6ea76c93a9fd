/*
 * Paints draw lists into an in-memory surface and can save it as a PNG. When construction fails
 * the drawer stays null, which turns draw into a no-op and makes capture return the stored reason.
 */
#include "backends/sdl/SoftwareCanvas.h"

#include <SDL.h>

#include "runtime/base/Screen.h"
#include "backends/sdl/SdlPng.h"

namespace dtd {

SoftwareCanvas::SoftwareCanvas(const std::string& assetDir, Log& log, const std::string& artDiskCache) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight), 32,
                                                SDL_PIXELFORMAT_RGBA32));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  // Without a surface the renderer stays null too, so this one test covers both failures.
  if (!renderer_) {
    problem_ = std::string("no software renderer: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), assetDir, log, artDiskCache);
}

void SoftwareCanvas::draw(const DrawList& list, std::span<const DrawCommand> overlay) {
  if (!drawer_) return;
  drawer_->draw(list, overlay);
  // SDL may queue drawing commands; presenting flushes them into the surface, which capture reads
  // right after.
  SDL_RenderPresent(renderer_.get());
  drawer_->prepareUpcoming();
}

bool SoftwareCanvas::capture(const DrawList& list, std::span<const DrawCommand> overlay, const std::string& file,
                             std::string& why) {
  if (!drawer_) {
    why = problem_;
    return false;
  }
  draw(list, overlay);
  return writePng(surface_.get(), file, why);
}

}  // namespace dtd
