#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Vec.h"
#include "backends/raster/ArtRequest.h"
#include "backends/raster/SvgBox.h"
#include "backends/sdl/SdlArtDisk.h"
#include "backends/sdl/SdlArtTextures.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlRasteriser.h"
#include "backends/sdl/SdlTexture.h"

struct SDL_Renderer;

namespace dtd {

class Log;

/// Art as textures: each assets/art/<id>.svg is read once and first rasterised at the size it is drawn at; once it
/// is drawn at other sizes (it scales), further rasters are made only at sizes in steps of 2^(1/4), the step at or
/// above the size asked, and a raster up to two steps larger is drawn scaled down instead of making a new one. The
/// largest raster of an art is kept while it scales. Rasters are also kept on disk (when given a
/// folder) by the SVG's content and size. A missing or unreadable file gives one error line and no texture.
class SdlArtCache {
 public:
  /// One piece of art at the output size it is about to be drawn at.
  using Request = ArtRequest;

  /// Textures for this renderer from the SVG files in artDir; rasters kept in diskFolder (none when empty); problems
  /// go to the log.
  SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log, std::string diskFolder = {});
  SdlArtCache(const SdlArtCache&) = delete;
  SdlArtCache& operator=(const SdlArtCache&) = delete;

  /// The art rasterised for about w x h output pixels (possibly larger), or nullptr when it has no usable file.
  SdlTexture* get(std::string_view id, int w, int h);
  /// The texture get would give now, without making one: nullptr when get would make it or the art is unusable.
  const SdlTexture* find(std::string_view id, int w, int h) const;
  /// Whether get would rasterise or read the disk for this art at this size.
  bool missing(std::string_view id, int w, int h) const;
  /// Whether the art has never been made at any size (and is not known to be unusable).
  bool unseen(std::string_view id) const;
  /// Makes every missing raster of the requests at once: read from disk, or rasterised on a few threads together;
  /// the textures are made here, on the calling thread. Of big art only the part on screen is rasterised now, with a
  /// margin, and the rest at the next call (the texture is whole from then on). Ahead of time (the art is not drawn
  /// yet) only art without any raster is made, once, and only into the disk cache when there is one; a missing or
  /// unreadable file is not reported yet.
  void prepare(std::span<const Request> requests, bool ahead = false);
  /// Lets go of the textures of every art not among kept, when the disk cache can give them back (with none, or while
  /// a raster is only made in part, they stay): the art of a scene left behind.
  void release(std::span<const std::string_view> kept);
  /// The art's natural size in art units (its viewBox), or false when it has no usable file; report: whether a
  /// problem with the file is written to the log now (once).
  bool naturalSize(std::string_view id, Vec2& out, bool report = true);
  /// How many rasters have been made by the rasteriser, and how many read from disk, so far.
  long long rasterised() const { return rasterised_; }
  /// How many rasters of this art have been made by the rasteriser so far.
  long long rasterised(std::string_view id) const;
  /// Every art id read so far.
  std::vector<std::string_view> ids() const;
  long long readFromDisk() const { return readFromDisk_; }

 private:
  struct Art {
    std::string svg;
    std::uint64_t hash = 0;
    SvgBox box;
    bool usable = false;
    std::string problem;  // the error line for a missing or unreadable file, written when the art is first drawn
    long long made = 0;
    bool madeAhead = false;  // made ahead of time into the disk cache only
    SdlArtTextures::Kept kept;
  };
  using Job = SdlRasteriser::Job;
  Art& art(std::string_view id, bool report = true);
  const Art* known(std::string_view id) const;
  void sized(const Art& a, bool scaling, int& w, int& h) const;  // the size to make a missing raster at
  void plan(const Request& q, bool ahead, std::vector<Job>& jobs);
  void take(Job& j, bool ahead);
  SdlTexture* keep(std::string_view id, Art& a, int w, int h, SdlSurfacePtr s, const std::string& why);
  void keepPart(std::string_view id, Art& a, int w, int h, int x0, SdlSurfacePtr s, std::string why);
  void unreadable(std::string_view id, Art& a, const std::string& why);  // gives the art up, with its error line
  SdlTexture* fromDisk(Art& a, int w, int h);  // the raster read from the disk cache; nullptr when it has none
  void finishParts();  // makes the rest of every raster made only in part

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  SdlArtDisk disk_;
  SdlArtTextures textures_;
  long long rasterised_ = 0;
  long long readFromDisk_ = 0;
  std::map<std::string, Art, std::less<>> arts_;
  SdlRasteriser rasteriser_;  // last: its threads stop before the rest goes
};

}  // namespace dtd
