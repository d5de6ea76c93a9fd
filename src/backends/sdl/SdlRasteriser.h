#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backends/raster/RasterPool.h"
#include "backends/raster/SvgBox.h"
#include "backends/sdl/SdlOwned.h"

namespace dtd {

/// SVG art rasterised by SDL_image on threads made once with it, no more than the cores the process may use: big art
/// in vertical strips side by side, and several rasters at once. Jobs are handed over and come back made, so the
/// caller goes on drawing meanwhile; the most urgent are made first.
class SdlRasteriser {
 public:
  /// How soon a job's raster is wanted: drawn now, or ahead of time (in the order of the jobs handed over).
  enum class Urgency { Now, Ahead };
  /// One raster to make, on a thread of the pool.
  struct Job {
    std::string_view id;  ///< the art's
    std::string_view svg;
    SvgBox box;
    int w = 0, h = 0;    ///< the size asked
    int x0 = 0, x1 = 0;  ///< the columns made: all of them, unless the art is big and made first where it shows
    int madeFrom = 0, madeTo = 0;  ///< columns made before, which a job finishing a raster made in part leaves out
    SdlSurfacePtr surface;  ///< what was made; empty when it could not be (or was kept elsewhere only)
    std::string why;        ///< then why; careful: SDL's error text is per thread, so the worker's is kept here
    // Set by whoever hands the job over, for the work done on the thread beside rasterising.
    std::uint64_t hash = 0;  ///< the art's content
    bool keep = true;        ///< false: the raster is wanted only in the disk cache, not back
    // Set on the thread.
    bool opaque = false;      ///< no transparent pixel
    bool rasterised = false;  ///< made by the rasteriser
    bool fromDisk = false;    ///< read back from the disk cache instead
    std::string problem;    ///< a line for the log (a disk cache entry that cannot be trusted)
    std::uint64_t ticket = 0;  ///< given when it is handed over

    bool whole() const { return x0 == 0 && x1 == w; }
    bool rest() const { return madeTo > madeFrom; }
  };
  /// What is done on a thread for a job handed over: reading it from disk, rasterising (columns()), keeping it.
  using Make = std::function<void(Job&)>;

  /// Jobs handed over are made by make.
  explicit SdlRasteriser(Make make);
  /// Waits for the jobs being made; those not begun are dropped.
  ~SdlRasteriser();
  SdlRasteriser(const SdlRasteriser&) = delete;
  SdlRasteriser& operator=(const SdlRasteriser&) = delete;

  /// Whether the art can be made in columns at this size: the reader keeps the aspect, so a stretched raster cannot.
  static bool cuttable(const SvgBox& box, int w, int h);
  /// Columns [x0, x1) of the art rasterised at w x h; empty when it cannot be made (IMG_GetError says why, on this
  /// thread) or when only some columns are asked of art that is not cuttable.
  SdlSurfacePtr columns(std::string_view svg, const SvgBox& box, int w, int h, int x0, int x1);

  /// Hands a job to the pool's threads and gives its ticket; jobs wanted now go before every job made ahead, the
  /// largest of them first, so the small ones finish while it is made.
  std::uint64_t hand(Job j, Urgency u);
  /// Makes a job handed over ahead of time wanted now, unless it is begun or made already.
  void hurry(std::uint64_t ticket);
  /// Waits until a job is made that is not taken yet, or until the moment given; false when none is by then (at once
  /// when nothing is handed over).
  bool waitMade(std::chrono::steady_clock::time_point until);
  /// Waits until every job handed over is made.
  void waitAll();
  /// Moves the jobs made since the last call to out, in the order they were made.
  void takeMade(std::vector<Job>& out);
  /// Jobs handed over and not taken back yet.
  std::size_t outstanding() const;

 private:
  struct Queued {
    Job job;
    Urgency urgency;
  };
  void work();  // on a pool thread: makes queued jobs until none is left that it may begin

  Make make_;
  mutable std::mutex m_;
  std::condition_variable changed_;   // a job was made, or a worker ended
  std::deque<Queued> queue_;           // not begun yet
  std::vector<Job> made_;              // made, not taken yet
  std::uint64_t tickets_ = 0;
  int workers_ = 0;     // work() running or posted
  int aheadRunning_ = 0;
  const int aheadThreads_;  // how many may make art ahead at once
  std::size_t handedOver_ = 0;  // handed over and not taken back
  bool stopping_ = false;
  RasterPool pool_;  // last: its threads stop before the rest goes
};

}  // namespace dtd
