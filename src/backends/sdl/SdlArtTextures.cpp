/*
 * Turns rasterised pixels into renderer textures and keeps several sizes of an art side by side.
 * Both keep overloads and keepPart build a Raster, set how it is drawn and hand it to add, which
 * stores it or puts it in the place of an older one. A raster made in part holds on to its pixels
 * until finish lays them over the rest and fills the texture. The counters uses_, stamps_ and
 * parts_ run across all arts and are not locked; opaque and rgba32 touch none of them.
 */
#include "backends/sdl/SdlArtTextures.h"

#include <SDL.h>

#include <algorithm>

#include "backends/raster/ArtRequest.h"

namespace dtd {
namespace {

constexpr std::size_t kRastersPerArt = 6;  // sizes kept per art while it scales; the least recently used goes

// Opaque art is drawn without blending; every raster is sampled linearly until it is drawn at its own size.
void drawable(const SdlTexture& t) {
  SDL_SetTextureBlendMode(t.texture.get(), t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
}

}  // namespace

SdlArtTextures::SdlArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // When the query fails maxSide_ stays 0, which reads as no limit.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) maxSide_ = std::min(info.max_texture_width, info.max_texture_height);
}

// Stops at the first pixel whose alpha is not full. A surface with an alpha mask must have 32-bit
// pixels, since its rows are read as Uint32.
bool SdlArtTextures::opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    // The pitch counts bytes and may be more than w * 4, so the row is found on a byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

int SdlArtTextures::fitting(const Kept& kept, int w, int h) {
  int best = -1;
  for (int k = 0; k < static_cast<int>(kept.size()); ++k) {
    const Raster& r = kept[static_cast<std::size_t>(k)];
    if (rasterFits(r.askedW, r.askedH, w, h) && (best < 0 || r.askedW < kept[static_cast<std::size_t>(best)].askedW))
      best = k;
  }
  return best;
}

SdlTexture* SdlArtTextures::use(Kept& kept, int k) {
  Raster& r = kept[static_cast<std::size_t>(k)];
  r.lastUse = ++uses_;
  return &r.tex;
}

SdlTexture* SdlArtTextures::keep(Kept& kept, int w, int h, SdlSurfacePtr s, bool opaque, std::string& why) {
  Raster fresh;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  fresh.tex.opaque = opaque;
  fresh.tex.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
  // The size is the surface's own, not the one asked, and has to be read before s is let go.
  fresh.tex.w = s->w;
  fresh.tex.h = s->h;
  s.reset();
  if (!fresh.tex.texture) {
    why = SDL_GetError();
    return nullptr;
  }
  drawable(fresh.tex);
  return add(kept, std::move(fresh));
}

SdlTexture* SdlArtTextures::keep(Kept& kept, int w, int h, SdlTexture read) {
  Raster fresh;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  fresh.tex = std::move(read);
  drawable(fresh.tex);
  return add(kept, std::move(fresh));
}

SdlSurfacePtr SdlArtTextures::rgba32(SdlSurfacePtr s, std::string& why) {
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!converted) why = SDL_GetError();
  return converted;
}

// Only the columns of s are uploaded; the others stay undefined until finish. With w 1000, x0 800
// and s 400 wide, shownTo is min(1000, 1200) = 1000, so the upload is 200 columns wide and stays
// inside the texture.
bool SdlArtTextures::keepPart(Kept& kept, int w, int h, int x0, SdlSurfacePtr s, std::string& why) {
  Raster fresh;
  fresh.askedW = w;
  fresh.askedH = h;
  fresh.lastUse = ++uses_;
  fresh.tex.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!fresh.tex.texture) {
    why = SDL_GetError();
    return false;
  }
  fresh.tex.w = w;
  fresh.tex.h = h;
  fresh.shownFrom = x0;
  fresh.shownTo = std::min(w, x0 + s->w);
  const SDL_Rect at{x0, 0, fresh.shownTo - x0, std::min(h, s->h)};
  SDL_UpdateTexture(fresh.tex.texture.get(), &at, s->pixels, s->pitch);
  fresh.shown = std::move(s);
  drawable(fresh.tex);
  add(kept, std::move(fresh));
  ++parts_;
  return true;
}

SdlArtTextures::Raster* SdlArtTextures::part(Kept& kept, int w, int h) {
  for (Raster& r : kept)
    if (r.shown && r.askedW == w && r.askedH == h) return &r;
  return nullptr;
}

SdlSurfacePtr SdlArtTextures::finish(Raster& r, SdlSurfacePtr rest, bool restOpaque) {
  SdlSurfacePtr whole = std::move(rest);
  const bool made = whole && whole->w == r.askedW && whole->h == r.askedH;
  bool opaque = restOpaque;
  if (made) {
    // Without blending the blit copies alpha as it is; blending would mix the part with whatever
    // the rest holds in those columns.
    SDL_SetSurfaceBlendMode(r.shown.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{r.shownFrom, 0, r.shown->w, r.shown->h};
    SDL_BlitSurface(r.shown.get(), nullptr, whole.get(), &at);
    opaque = opaque && SdlArtTextures::opaque(r.shown.get());
  }
  r.shown.reset();
  --parts_;
  // The stamp changes even when the rest is missing, because the raster's state changed.
  r.tex.stamp = ++stamps_;
  if (!made) return nullptr;
  SDL_UpdateTexture(r.tex.texture.get(), nullptr, whole->pixels, whole->pitch);
  r.tex.opaque = opaque;
  if (!r.tex.modulated) SDL_SetTextureBlendMode(r.tex.texture.get(), r.tex.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return whole;
}

void SdlArtTextures::release(Kept& kept) {
  if (std::none_of(kept.begin(), kept.end(), [](const Raster& r) { return r.shown != nullptr; })) kept.clear();
}

// The returned pointer stays good while the vector does not reallocate, hence the full reserve
// before the first push. Once six are kept, the new raster overwrites a slot in place, so a
// pointer handed out earlier for that slot then shows the new one.
SdlTexture* SdlArtTextures::add(Kept& kept, Raster fresh) {
  fresh.tex.stamp = ++stamps_;
  if (kept.size() < kRastersPerArt) {
    kept.reserve(kRastersPerArt);  // careful: textures handed out point into this vector
    kept.push_back(std::move(fresh));
    return &kept.back().tex;
  }
  const auto area = [](const Raster& r) { return static_cast<long long>(r.askedW) * r.askedH; };
  const Raster& largest =
      *std::max_element(kept.begin(), kept.end(), [&](const Raster& x, const Raster& y) { return area(x) < area(y); });
  Raster* oldest = nullptr;
  for (Raster& r : kept)
    if (&r != &largest && (!oldest || r.lastUse < oldest->lastUse)) oldest = &r;
  // The overwritten raster takes its unfinished pixels with it, so it no longer counts as a part.
  if (oldest->shown) --parts_;
  *oldest = std::move(fresh);
  return &oldest->tex;
}

}  // namespace dtd
