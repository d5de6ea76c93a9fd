#pragma once

#include <memory>
#include <string>

#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlRenderer.h"

namespace dtd {

class Log;

/// The game drawn without a display: SDL's software renderer on a 1280x720 surface, through the same SdlRenderer
/// as the window. Headless screenshots and the render tests use it.
class SoftwareCanvas {
 public:
  /// A canvas drawing art and text from assetDir (rasterised art also kept in artDiskCache, unless empty); problems
  /// go to the log.
  SoftwareCanvas(const std::string& assetDir, Log& log, const std::string& artDiskCache = {});
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  /// Whether the surface and its renderer exist; problem() says why not.
  bool ready() const { return renderer_ != nullptr; }
  const std::string& problem() const { return problem_; }
  /// Paints the list, and the overlay over it, onto the surface.
  void draw(const DrawList& list, std::span<const DrawCommand> overlay);
  /// Paints the list and the overlay and writes the surface as a PNG file.
  bool capture(const DrawList& list, std::span<const DrawCommand> overlay, const std::string& file, std::string& why);
  /// The picture of the last draw (RGBA32, 1280x720).
  SDL_Surface* surface() const { return surface_.get(); }
  /// What draws on it; nullptr when it is not ready.
  const SdlRenderer* drawer() const { return drawer_.get(); }

 private:
  // careful: in this order, so that the drawer's textures go before their renderer, and it before its surface
  SdlSurfacePtr surface_;
  SdlRendererPtr renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
  std::string problem_;
};

}  // namespace dtd
