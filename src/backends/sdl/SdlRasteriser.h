#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backends/raster/RasterPool.h"
#include "backends/raster/SvgBox.h"
#include "backends/sdl/SdlOwned.h"

namespace dtd {

/// SVG art rasterised by SDL_image on threads made once with it, no more than the cores the process may use: big art
/// in vertical strips side by side, and several rasters at once.
class SdlRasteriser {
 public:
  /// One raster to make, on a thread of the pool.
  struct Job {
    std::string_view id;  ///< the art's
    std::string_view svg;
    SvgBox box;
    int w = 0, h = 0;    ///< the size asked
    int x0 = 0, x1 = 0;  ///< the columns made: all of them, unless the art is big and made first where it shows
    SdlSurfacePtr surface;  ///< what was made; empty when it could not be
    std::string why;        ///< then why; careful: SDL's error text is per thread, so the worker's is kept here

    bool whole() const { return x0 == 0 && x1 == w; }
  };

  SdlRasteriser();

  /// Whether the art can be made in columns at this size: the reader keeps the aspect, so a stretched raster cannot.
  static bool cuttable(const SvgBox& box, int w, int h);
  /// Columns [x0, x1) of the art rasterised at w x h; empty when it cannot be made (IMG_GetError says why, on this
  /// thread) or when only some columns are asked of art that is not cuttable.
  SdlSurfacePtr columns(std::string_view svg, const SvgBox& box, int w, int h, int x0, int x1);
  /// Makes every job at once and returns when all are made.
  void makeAll(std::span<Job> jobs);
  /// Makes the jobs, the largest first so the small ones finish while it is rasterised, a few at a time on the pool;
  /// each is handed to done on the calling thread in that order as soon as it is made, so that what done keeps of it
  /// can let go of its pixels before the next, and only a few rasters are held in memory at once.
  void run(std::vector<Job>& jobs, const std::function<void(Job&)>& done);

 private:
  RasterPool pool_;
};

}  // namespace dtd
