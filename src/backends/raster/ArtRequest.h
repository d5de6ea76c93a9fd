#pragma once

#include <string_view>

namespace dtd {

/// One piece of art at the output size it is about to be drawn at.
struct ArtRequest {
  std::string_view id;
  int w = 0, h = 0;
  float from = 0, to = 1;  ///< the part of its width on screen, as fractions of it
};

// The sizes rasters are made at and drawn from, which with the art's content are a raster's key: an art is first made
// at the size it is drawn at; once it is drawn at other sizes (it scales), only at sizes in steps of 2^(1/4), the step
// at or above the size asked; and a raster up to two steps larger is drawn scaled down instead of making a new one, so
// a scale tween costs a few rasterisations, not one a frame.

/// The smallest step size at or above n pixels.
int rasterStepUp(int n);
/// Whether a raster made for haveW x haveH is drawn at w x h: it is about that size, or up to two steps larger.
bool rasterFits(int haveW, int haveH, int w, int h);
/// The size to make a raster asked at w x h: at least a pixel, stepped up when stepped, then shrunk to fit maxSide
/// (0 for no limit) with its aspect kept.
void rasterSizeToMake(bool stepped, int maxSide, int& w, int& h);
/// Widens columns [x0, x1) of a raster w pixels wide to take in the part of it the request shows, with a margin so
/// that filtering at the part's edges reads pixels that were made.
void widenToShown(const ArtRequest& q, int w, int& x0, int& x1);

}  // namespace dtd
