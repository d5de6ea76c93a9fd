#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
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
/// Rasters are read from disk or rasterised on the rasteriser's threads while the caller goes on; the textures are
/// made on the caller's thread.
class SdlArtCache {
 public:
  /// One piece of art at the output size it is about to be drawn at.
  using Request = ArtRequest;
  /// A moment on the steady clock until which a draw may wait for its art.
  using Deadline = std::chrono::steady_clock::time_point;
  /// Art made ahead of time: listed to show later in the scene drawn (it may never show: with a disk cache it goes
  /// only there, and is read back when it first shows), or drawn by a scene that may come next (kept as a texture).
  enum class Ahead { MayShow, WillShow };

  /// Textures for this renderer from the SVG files in artDir; rasters kept in diskFolder (none when empty); problems
  /// go to the log.
  SdlArtCache(SDL_Renderer* renderer, std::string artDir, Log& log, std::string diskFolder = {});
  SdlArtCache(const SdlArtCache&) = delete;
  SdlArtCache& operator=(const SdlArtCache&) = delete;

  /// The art rasterised for about w x h output pixels (possibly larger), or nullptr when it has no usable file; one
  /// not made yet is made at once, here.
  SdlTexture* get(std::string_view id, int w, int h);
  /// The texture get would give now, without making one: nullptr when get would make it or the art is unusable.
  const SdlTexture* find(std::string_view id, int w, int h) const;
  /// Whether the request cannot be drawn yet: get would rasterise or read the disk for it, or the columns it shows
  /// of a big raster made only in part are not made yet.
  bool missing(const Request& q) const;
  /// Whether the art has never been made at any size, nor is being made (and is not known to be unusable).
  bool unseen(std::string_view id) const;
  /// Makes every missing raster of the requests (art drawn now), read from disk or rasterised on a few threads
  /// together, before any art made ahead, and makes their textures here; returns once they are all made, or at the
  /// deadline. True when every request can be drawn (art without a usable file draws a placeholder). Of big art
  /// only the part on screen is made now, with a margin, and the rest ahead of time; the texture is whole once that
  /// is taken (by a later prepare that draws more of it, collect or settle).
  bool prepare(std::span<const Request> requests, Deadline until = Deadline::max());
  /// Hands art not drawn yet to the rasteriser's threads, behind the art drawn: art that may show only when it was
  /// never made at any size, and once; art that will show when no raster of it fits. A missing or unreadable file
  /// is not reported yet.
  void ahead(std::span<const Request> requests, Ahead kind);
  /// Takes what the threads have made: textures of art a draw waits for at once, those of art made ahead up to
  /// about pixels in all (a big raster over several calls, a band of rows at a time). Gives the pixels put into
  /// textures of art made ahead.
  long long collect(long long pixels);
  /// Waits until everything handed to the threads is made, and makes every texture: what a screenshot needs.
  void settle();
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
  /// Rasters handed to the threads or made and not yet textures.
  std::size_t pending() const { return making_ + filling_.size(); }

 private:
  /// A raster handed to the threads and not taken back.
  struct Making {
    std::uint64_t ticket = 0;
    int w = 0, h = 0;
    bool keep = true;   // comes back to be a texture (else it is wanted on disk only)
    bool rest = false;  // the columns a raster made in part lacks
    bool now = false;   // a draw waits for it
  };
  /// A raster made ahead whose texture is being filled a band of rows at a time.
  struct Filling {
    std::string_view id;
    int w = 0, h = 0;  // as asked
    SdlSurfacePtr pixels;
    SdlTexture tex;
    int rows = 0;  // rows already in the texture
  };
  struct Art {
    std::string svg;
    std::uint64_t hash = 0;
    SvgBox box;
    bool usable = false;
    std::string problem;  // the error line for a missing or unreadable file, written when the art is first drawn
    long long made = 0;
    bool madeAhead = false;  // made ahead of time into the disk cache only
    SdlArtTextures::Kept kept;
    std::vector<Making> making;
    int filling = 0;  // rasters of it in filling_
  };
  using Job = SdlRasteriser::Job;
  Art& art(std::string_view id, bool report = true);
  const Art* known(std::string_view id) const;
  void sized(const Art& a, bool scaling, int& w, int& h) const;  // the size to make a missing raster at
  void fitted(int& w, int& h) const;  // a size asked, shrunk to the largest texture the renderer makes
  void make(Job& j);  // on a rasteriser's thread
  bool want(const Request& q, std::vector<Job>& jobs);  // whether q can be drawn now; else what it needs is on its way
  void hand(std::vector<Job>& jobs, bool now);
  void takeMade();
  void take(Job& j);
  bool fill(Filling& f, long long& pixels);  // true once its texture is whole and kept
  void fillArt(std::string_view id);         // finishes every raster of the art being filled, at once
  SdlTexture* keep(std::string_view id, Art& a, int w, int h, SdlSurfacePtr s, bool opaque, const std::string& why);
  void keepPart(std::string_view id, Art& a, const Job& j, SdlSurfacePtr s);
  void finishPart(std::string_view id, Art& a, Job& j);
  void unreadable(std::string_view id, Art& a, const std::string& why);  // gives the art up, with its error line
  SdlTexture* fromDisk(Art& a, int w, int h);  // the raster read from the disk cache; nullptr when it has none

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  SdlArtDisk disk_;
  SdlArtTextures textures_;
  long long rasterised_ = 0;
  long long readFromDisk_ = 0;
  std::map<std::string, Art, std::less<>> arts_;
  std::vector<Job> made_;     // reused: jobs taken back from the threads
  std::vector<Job> planned_;  // reused: jobs to hand over
  std::deque<Filling> filling_;
  std::size_t making_ = 0;
  SdlRasteriser rasteriser_;  // last: its threads stop before the rest goes
};

}  // namespace dtd
