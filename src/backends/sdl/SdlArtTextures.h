#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace dtd {

/// The art cache's textures, made on the calling thread and kept for each art, one a size it was made at: up to six
/// while it scales, the least recently used let go first but never the largest. A raster of big art may be made only
/// in part at first (its columns on screen) and finished later; its texture has the whole size from the start.
class SdlArtTextures {
 public:
  /// One size of an art.
  struct Raster {
    SdlTexture tex;
    int askedW = 0, askedH = 0;  ///< careful: the reader keeps the art's aspect, so tex may differ from what was asked
    long long lastUse = 0;
    SdlSurfacePtr shown;  ///< while only columns [shownFrom, shownTo) are made: their pixels
    int shownFrom = 0, shownTo = 0;
  };
  /// The rasters kept of one art.
  using Kept = std::vector<Raster>;

  /// Textures for this renderer.
  explicit SdlArtTextures(SDL_Renderer* renderer);

  /// The renderer's largest texture side; 0 for no limit.
  int maxSide() const { return maxSide_; }
  /// Where among kept the smallest raster drawn at w x h is; -1 for none.
  static int fitting(const Kept& kept, int w, int h);
  /// The texture of kept[k], counted as just used.
  SdlTexture* use(Kept& kept, int k);
  /// Whether the raster has no transparent pixel (drawn without blending then); on any thread.
  static bool opaque(SDL_Surface* s);
  /// Keeps a texture made of the whole raster s, asked at w x h, opaque or not; nullptr, with why, when the renderer
  /// makes none.
  SdlTexture* keep(Kept& kept, int w, int h, SdlSurfacePtr s, bool opaque, std::string& why);
  /// Keeps a texture read elsewhere (the disk cache) for a raster asked at w x h.
  SdlTexture* keep(Kept& kept, int w, int h, SdlTexture read);
  /// The pixels of s in the pixel format keepPart takes; empty, with why, when they cannot be converted.
  static SdlSurfacePtr rgba32(SdlSurfacePtr s, std::string& why);
  /// Keeps a texture of the whole size asked, w x h, with only columns from x0 made (s, in RGBA32), and those pixels
  /// until the rest is made; false, with why, when the renderer makes no texture.
  bool keepPart(Kept& kept, int w, int h, int x0, SdlSurfacePtr s, std::string& why);
  /// How many rasters are made only in part.
  int parts() const { return parts_; }
  /// The raster of kept asked at w x h that is made only in part; nullptr for none.
  static Raster* part(Kept& kept, int w, int h);
  /// Puts a raster made in part together with the rest of it (rest: RGBA32 pixels of its whole size, every column
  /// but the part's made, opaque or not there) and fills its texture; the raster whole, or empty when the rest is
  /// missing (the columns never made would show as garbage). Either way it is no longer made in part.
  SdlSurfacePtr finish(Raster& r, SdlSurfacePtr rest, bool restOpaque);
  /// Lets go of every texture of kept, unless one is made only in part (then they all stay).
  static void release(Kept& kept);

 private:
  SdlTexture* add(Kept& kept, Raster fresh);

  SDL_Renderer* renderer_;
  int maxSide_ = 0;
  long long uses_ = 0;
  std::uint64_t stamps_ = 0;  // the last stamp given to a texture made or changed
  int parts_ = 0;
};

}  // namespace dtd
