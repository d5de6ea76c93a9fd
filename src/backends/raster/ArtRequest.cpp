#include "backends/raster/ArtRequest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dtd {
namespace {

constexpr int kStepsPerOctave = 4;    // raster sizes are powers of 2^(1/4)
constexpr int kLargerStepsDrawn = 2;  // a raster this many steps too large is drawn scaled down
constexpr float kSameSize = 0.04f;    // a size within 4 % (or one pixel) of a raster's draws it unscaled
constexpr int kPartMargin = 8;        // pixels made beyond the part on screen, so filtering reads made ones

bool near(int have, int want) {
  return std::abs(have - want) <= std::max(1, static_cast<int>(std::lround(static_cast<float>(have) * kSameSize)));
}

}  // namespace

int rasterStepUp(int n) {
  if (n <= 1) return 1;
  const double k = std::ceil(kStepsPerOctave * std::log2(static_cast<double>(n)) - 1e-9);
  return std::max(n, static_cast<int>(std::ceil(std::exp2(k / kStepsPerOctave) - 1e-9)));
}

bool rasterFits(int haveW, int haveH, int w, int h) {
  if (near(haveW, w) && near(haveH, h)) return true;
  w = rasterStepUp(std::max(1, w));
  h = rasterStepUp(std::max(1, h));
  const double most = std::exp2(static_cast<double>(kLargerStepsDrawn) / kStepsPerOctave) + 1e-6;
  return haveW >= w && haveH >= h && haveW <= most * w && haveH <= most * h;
}

void rasterSizeToMake(bool stepped, int maxSide, int& w, int& h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (stepped) {
    w = rasterStepUp(w);
    h = rasterStepUp(h);
  }
  if (maxSide > 0 && (w > maxSide || h > maxSide)) {
    const float f = static_cast<float>(maxSide) / static_cast<float>(std::max(w, h));
    w = std::max(1, static_cast<int>(static_cast<float>(w) * f));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * f));
  }
}

void widenToShown(const ArtRequest& q, int w, int& x0, int& x1) {
  const int from = static_cast<int>(std::floor(q.from * static_cast<float>(w))) - kPartMargin;
  const int to = static_cast<int>(std::ceil(q.to * static_cast<float>(w))) + kPartMargin;
  x0 = std::min(x0, std::max(0, from));
  x1 = std::max(x1, std::min(w, to));
}

}  // namespace dtd
