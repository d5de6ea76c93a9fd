/*
 * Matches each SDL type to the call that ends it, so the header needs only forward declarations of
 * SDL.
 */
#include "backends/sdl/SdlOwned.h"

#include <SDL.h>

namespace dtd {

void SdlFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void SdlFree::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SdlFree::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlFree::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

}  // namespace dtd
