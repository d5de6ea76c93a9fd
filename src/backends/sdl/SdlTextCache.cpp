#include "backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "runtime/base/Log.h"
#include "runtime/base/TextFile.h"

namespace dtd {
namespace {

constexpr std::size_t kMostTexts = 512;  // text that changes every frame must not grow the cache without end
constexpr int kLargestText = 512;        // pixels; beyond this the texture is drawn scaled up
constexpr std::uintmax_t kFontFileBytes = 32 * 1024 * 1024;  // the shipped face is 742 KB

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontFile, Log& log)
    : renderer_(renderer), fontFile_(std::move(fontFile)), log_(log) {}

SdlTextCache::~SdlTextCache() {
  texts_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::font(int pixelHeight) {
  if (noFont_) return nullptr;
  if (const auto it = fonts_.find(pixelHeight); it != fonts_.end()) return it->second;
  // the face is read once, by the game's own reader (so a pipe in its place cannot hang the window), and every size
  // is opened from those bytes
  std::string why;
  if (fontBytes_.empty() && !readTextFile(fontFile_, kFontFileBytes, fontBytes_, why)) {
    noFont_ = true;
    log_.error("font missing: " + why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelHeight) : nullptr;
  if (!f) {
    noFont_ = true;
    log_.error("font missing: " + fontFile_ + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_[pixelHeight] = f;
  return f;
}

SdlTexture* SdlTextCache::get(std::string_view text, int pixelHeight) {
  pixelHeight = std::clamp(pixelHeight, 1, kLargestText);
  if (text.empty()) return nullptr;
  const std::pair<std::string_view, int> key{text, pixelHeight};
  if (const auto it = texts_.find(key); it != texts_.end()) return &it->second;
  TTF_Font* f = font(pixelHeight);
  if (!f) return nullptr;
  const std::string line(text);
  const SDL_Color white{255, 255, 255, 255};
  const SdlSurfacePtr s(TTF_RenderUTF8_Blended(f, line.c_str(), white));
  if (!s) {
    const std::string cause = TTF_GetError();
    // careful: a text of characters that draw nothing fails too; only a face that cannot draw plain letters either
    // is broken (a file that opens but whose glyphs are damaged): said once, and no text is asked of it again
    if (!SdlSurfacePtr(TTF_RenderUTF8_Blended(f, "Aa", white))) {
      noFont_ = true;
      log_.error("font cannot render: " + fontFile_ + ": " + cause);
    }
    return nullptr;
  }
  SdlTexture t;
  t.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
  t.w = s->w;
  t.h = s->h;
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
  if (texts_.size() >= kMostTexts) texts_.clear();
  return &texts_.emplace(Key{line, pixelHeight}, std::move(t)).first->second;
}

}  // namespace dtd
