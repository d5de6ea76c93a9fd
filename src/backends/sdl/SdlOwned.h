#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace dtd {

/// Lets go of what SDL made through SDL's own free or destroy call, so nothing of SDL is freed by hand.
struct SdlFree {
  void operator()(SDL_Surface* s) const;
  void operator()(SDL_Texture* t) const;
  void operator()(SDL_Renderer* r) const;
  void operator()(SDL_Window* w) const;
};

/// An SDL surface that is freed when it goes.
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
/// An SDL texture that is destroyed when it goes; careful: before the renderer it was made with.
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
/// An SDL renderer that is destroyed when it goes; careful: after every texture made with it.
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
/// An SDL window that is destroyed when it goes.
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlFree>;

}  // namespace dtd
