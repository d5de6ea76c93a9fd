#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Vec.h"
#include "backends/sdl/SdlTexture.h"
#include "backends/sdl/SvgBox.h"

struct SDL_Renderer;

namespace dtd {

class Log;

/// Art as textures: each assets/art/<id>.svg is read once and rasterised at the pixel size it is drawn at, again only
/// when that size changes noticeably. A missing or unreadable file gives one error line and no texture.
class SdlArtCache {
 public:
  /// Textures for this renderer from the SVG files in artDir; problems go to the log.
  SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log);
  ~SdlArtCache();
  SdlArtCache(const SdlArtCache&) = delete;
  SdlArtCache& operator=(const SdlArtCache&) = delete;

  /// The art rasterised at about w x h output pixels, or nullptr when it has no usable file.
  SdlTexture* get(std::string_view id, int w, int h);
  /// The art's natural size in art units (its viewBox), or false when it has no usable file.
  bool naturalSize(std::string_view id, Vec2& out);

 private:
  struct Raster {
    SdlTexture tex;
    int askedW = 0, askedH = 0;  // careful: the reader keeps the art's aspect, so tex may differ from what was asked
    long long lastUse = 0;
  };
  struct Art {
    std::string svg;
    SvgBox box;
    bool usable = false;
    std::vector<Raster> rasters;
  };
  Art& art(std::string_view id);
  bool rasterise(std::string_view id, Art& a, int w, int h, Raster& out);

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  int maxSide_ = 0;  // the renderer's texture limit; 0 for none
  long long uses_ = 0;
  std::map<std::string, Art, std::less<>> arts_;
};

}  // namespace dtd
