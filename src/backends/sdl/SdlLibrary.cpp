#include "backends/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace dtd {
namespace {

#if !defined(__EMSCRIPTEN__)
bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}
#endif

// A window run makes rasters of several megabytes and lets them go once they are textures. Left to itself the
// allocator raises its threshold for mapping blocks of their own to the largest block freed, and from then on keeps
// such rasters in its heap, where freed ones stay resident; a fixed threshold gives each back to the system at once.
void giveBigBlocksBack() {
#if defined(__GLIBC__)
  constexpr int kOwnMappingFrom = 128 * 1024;  // bytes
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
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

SdlLibrary::Display SdlLibrary::startDisplay(std::string& why) {
  constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
#if defined(__EMSCRIPTEN__)
  // a page has its canvas; node, which runs the same program for the headless comparisons, has none
  if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) return Display::NoneWanted;
#else
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && (SDL_strcasecmp(asked, "dummy") == 0 || SDL_strcasecmp(asked, "offscreen") == 0))
    return Display::NoneWanted;
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return Display::NoneWanted;
#endif
  if (SDL_InitSubSystem(kVideo) != 0) {
    // careful: an X server whose last client has just left resets itself and drops a client that connects in the
    // meantime, which SDL reports as "x11 not available"; a moment later the same start succeeds
    constexpr Uint32 kServerResetMs = 100;
    SDL_Delay(kServerResetMs);
    if (SDL_InitSubSystem(kVideo) != 0) {
      why = SDL_GetError();
#if !defined(__EMSCRIPTEN__)
      if (set("DISPLAY")) why += std::string(" on DISPLAY ") + std::getenv("DISPLAY");
#endif
      return Display::Failed;
    }
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "dummy" || name == "offscreen") {
    SDL_QuitSubSystem(kVideo);
    return Display::NoneWanted;
  }
  giveBigBlocksBack();
  return Display::Started;
}

bool SdlLibrary::startAudio(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  why = SDL_GetError();
  return false;
}

}  // namespace dtd
