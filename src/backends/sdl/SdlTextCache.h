#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "backends/sdl/SdlTexture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace dtd {

// Both fonts come from Debian's packages (fonts-dejavu-core, fonts-lobster; THIRD_PARTY.md), read where they put them:
// scripts/setup and the game's package install them, and the browser build packs them at the same paths.
/// The font of ordinary labels.
inline constexpr const char* kBodyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// The font of titles and buttons (a label's `display`).
inline constexpr const char* kDisplayFont = "/usr/share/fonts/opentype/lobster/lobster.otf";

class Log;

/// Lines of text as white textures (tinted when drawn), in the shipped font, cached by text and pixel height.
class SdlTextCache {
 public:
  /// Text textures for this renderer in the font file's face; a font that is missing or cannot render is logged once.
  SdlTextCache(SDL_Renderer* renderer, std::string fontFile, Log& log);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// The text rendered at about this pixel height, or nullptr when there is no font or nothing to draw.
  SdlTexture* get(std::string_view text, int pixelHeight);

 private:
  using Key = std::pair<std::string, int>;
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.first) != std::string_view(b.first) ? std::string_view(a.first) < std::string_view(b.first)
                                                                     : a.second < b.second;
    }
  };
  TTF_Font* font(int pixelHeight);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  std::string fontBytes_;  // careful: the open fonts read from these bytes, so they outlive every font
  Log& log_;
  bool noFont_ = false;  // missing, unreadable, or unable to render: logged once and not tried again
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, SdlTexture, KeyLess> texts_;
};

}  // namespace dtd
