#include "backends/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

namespace dtd {
namespace {

bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

}  // namespace

SdlLibrary::SdlLibrary() {
  SDL_SetMainReady();
  SDL_Init(0);
  fonts_ = TTF_Init() == 0;
}

SdlLibrary::~SdlLibrary() {
  if (fonts_) TTF_Quit();
  SDL_Quit();
}

bool SdlLibrary::startDisplay() {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "dummy" || name == "offscreen") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

bool SdlLibrary::startAudio(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  why = SDL_GetError();
  return false;
}

}  // namespace dtd
