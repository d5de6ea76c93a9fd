#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace dtd {

/// Rasterised art kept on disk between runs, one file per SVG content and pixel size, so a later start reads pixels
/// instead of rasterising. An entry serves only the content and the size it was made for, with a checksum of its
/// pixels; one that cannot be trusted (or no regular file) is ignored, reported once, and rewritten by the next
/// store. An entry is written without a name and linked in once whole, so a writer killed half way leaves nothing
/// behind; where the file system cannot do that, it is written as ENTRY.part<pid> and renamed, and each cache made
/// on the folder removes the part files of processes that no longer run. An empty folder turns the cache off.
class RasterDiskCache {
 public:
  /// A cache in this folder (made when first stored into); empty for none. Removes the part files left there by
  /// writers that no longer run.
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
  /// The largest side asked of the cache; a larger size is never read.
  static constexpr int kLargestSide = 16384;
  /// Reads the pixels stored for this content asked at w x h in bands of rows, so that they are never held whole:
  /// begin gets their size first and may refuse it, then each band goes to each in order (which may stop it). False
  /// when there are none that can be trusted or either refused; careful: bands may have been handed over by then.
  /// why names the entry and its fault the first time an entry there cannot be trusted, and is left alone otherwise.
  bool load(std::uint64_t hash, int w, int h, const std::function<bool(int, int)>& begin,
            const std::function<bool(const Band&)>& each, std::string& why) const;
  /// Whether a file for this content asked at w x h is there (not whether it can be trusted).
  bool has(std::uint64_t hash, int w, int h) const;
  /// A raster's own pixels (RGBA32): its size and the bytes from one row to the next.
  struct Pixels {
    int w = 0, h = 0;
    const void* pixels = nullptr;
    int pitch = 0;
  };
  /// Keeps the pixels rasterised for this content asked at w x h; false when they could not be written.
  bool store(std::uint64_t hash, int w, int h, const Pixels& rgba) const;

 private:
  std::string file(std::uint64_t hash, int w, int h) const;
  bool untrusted(const std::string& entry, const std::string& what, std::string& why) const;  // false, reported once
  void removeStaleParts() const;

  std::string folder_;
  mutable std::set<std::string, std::less<>> reported_;  // entries already reported in this run
};

}  // namespace dtd
