/*
 * Paints SVG layers over one another into one square surface. The ground is filled first, then
 * each layer is rasterised at its final size and blitted centred; the first layer that fails ends
 * the work with nullptr and a reason.
 */
#include "backends/sdl/SvgIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace dtd {

SdlSurfacePtr svgIcon(const std::vector<std::string>& layers, const SvgIconLook& look, std::string& why) {
  SdlSurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, look.size, look.size, 32, SDL_PIXELFORMAT_RGBA32));
  if (!icon) {
    why = std::string("no icon surface: ") + SDL_GetError();
    return nullptr;
  }
  const auto channel = [&](int shift) { return static_cast<Uint8>((look.ground >> shift) & 0xff); };
  SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, channel(24), channel(16), channel(8), channel(0)));
  // A 64 px icon with a share of 0.8 gets 51 px of art, placed 6 px from the top and left.
  const int art = static_cast<int>(std::lround(static_cast<float>(look.size) * look.artShare));
  SDL_Rect at{(look.size - art) / 2, (look.size - art) / 2, art, art};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    SDL_RWops* rw = SDL_RWFromConstMem(layers[i].data(), static_cast<int>(layers[i].size()));
    SdlSurfacePtr layer(rw ? IMG_LoadSizedSVG_RW(rw, art, art) : nullptr);
    // The loader leaves the stream open, so it is closed here whether or not the layer was read.
    if (rw) SDL_RWclose(rw);
    if (!layer) {
      why = "art layer " + std::to_string(i + 1) + " of the icon cannot be read: " + IMG_GetError();
      return nullptr;
    }
    // careful: blending onto transparent pixels darkens the art's soft edges, so the first layer on no ground is
    // copied as it is
    SDL_SetSurfaceBlendMode(layer.get(), i == 0 && look.ground == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect to = at;
    SDL_BlitSurface(layer.get(), nullptr, icon.get(), &to);
  }
  return icon;
}

}  // namespace dtd
