#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace dtd {

/// Rasterised art kept on disk between runs, one file per SVG content and pixel size, so a later start reads pixels
/// instead of rasterising. A file whose header or length does not fit what was asked is ignored (and rewritten by the
/// next store); an empty folder turns the cache off.
class RasterDiskCache {
 public:
  /// A cache in this folder (made when first stored into); empty for none.
  explicit RasterDiskCache(std::string folder);

  /// $XDG_CACHE_HOME/dough-to-door/art, else ~/.cache/dough-to-door/art; empty when neither is known.
  static std::string defaultFolder();
  /// The key of an SVG document's content.
  static std::uint64_t hashOf(std::string_view svg);

  bool enabled() const { return !folder_.empty(); }
  /// Rows of stored pixels (RGBA32), handed over a band at a time.
  struct Band {
    int y = 0, rows = 0;
    const void* pixels = nullptr;
    int pitch = 0;
  };
  /// Reads the pixels stored for this content asked at w x h in bands of rows, so that they are never held whole:
  /// begin gets their size first and may refuse it, then each band goes to each in order (which may stop it). False
  /// when there are none that can be trusted or either refused; careful: bands may have been handed over by then.
  bool load(std::uint64_t hash, int w, int h, const std::function<bool(int, int)>& begin,
            const std::function<bool(const Band&)>& each) const;
  /// Whether a file for this content asked at w x h is there (not whether it can be trusted).
  bool has(std::uint64_t hash, int w, int h) const;
  /// Keeps the pixels rasterised for this content asked at w x h; false when they could not be written.
  bool store(std::uint64_t hash, int w, int h, SDL_Surface* pixels) const;

 private:
  std::string file(std::uint64_t hash, int w, int h) const;

  std::string folder_;
};

}  // namespace dtd
