// Writes one of the game's icons as a PNG file, at build time:
//   icon-png OUT.png SIZE ART_SHARE GROUND ART.svg...
// SIZE in pixels; ART_SHARE the art's side as a share of the icon's (1 fills it); GROUND RRGGBBAA in hex behind the
// art (00000000 for none); the art's SVG files painted in order. Exit code 1 with a message when it cannot.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SvgIcon.h"

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "icon-png: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return fail("usage: icon-png OUT.png SIZE ART_SHARE GROUND ART.svg...");
  dtd::SvgIconLook look;
  char* end = nullptr;
  look.size = static_cast<int>(std::strtol(argv[2], &end, 10));
  if (*end || look.size < 1 || look.size > 4096) return fail(std::string("SIZE: not a size in pixels: ") + argv[2]);
  look.artShare = std::strtof(argv[3], &end);
  if (*end || !(look.artShare > 0 && look.artShare <= 1))
    return fail(std::string("ART_SHARE: not a share in (0, 1]: ") + argv[3]);
  look.ground = static_cast<std::uint32_t>(std::strtoul(argv[4], &end, 16));
  if (*end || std::string(argv[4]).size() != 8) return fail(std::string("GROUND: not RRGGBBAA: ") + argv[4]);
  std::vector<std::string> layers;
  for (int i = 5; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) return fail(std::string(argv[i]) + ": cannot be read");
    layers.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string why;
  const dtd::SdlSurfacePtr icon = dtd::svgIcon(layers, look, why);
  if (!icon) return fail(why);
  const bool written = dtd::writePng(icon.get(), argv[1], why);
  return written ? 0 : fail(why);
}
