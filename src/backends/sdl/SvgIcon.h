#pragma once

#include "backends/sdl/SdlOwned.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dtd {

/// How an icon is made from art: its side in pixels, the art's side as a share of it, and the ground behind the art.
struct SvgIconLook {
  int size = 64;
  float artShare = 1;        ///< a maskable icon keeps its art inside the circle a launcher may cut out (0.8)
  std::uint32_t ground = 0;  ///< 0xRRGGBBAA filled behind the art; 0 leaves it transparent
};

/// The game's icon: SVG documents of one square picture area painted over one another in order, centred; an RGBA
/// surface. nullptr with why when a document cannot be read. The window's icon and the icons
/// the build installs are made by this one function.
SdlSurfacePtr svgIcon(const std::vector<std::string>& layers, const SvgIconLook& look, std::string& why);

}  // namespace dtd
