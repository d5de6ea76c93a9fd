#include "backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <filesystem>
#include <string_view>

#include "runtime/base/Screen.h"
#include "backends/sdl/SdlPng.h"
#include "backends/sdl/SvgIcon.h"

namespace dtd {
namespace {

// Whether the machine has no graphics device at all, where an accelerated renderer could only be a rasteriser on the
// processor, and merely starting one would cost as much processor time as the game's whole first frame.
bool noGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return false;
#endif
}

// Whether the current OpenGL context is drawn by a rasteriser on the processor rather than a graphics card.
bool rasterisedByProcessor() {
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
  if (!name) return false;
  const std::string_view n(name);
  for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (n.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

bool SdlWindow::open(const char* title, std::string& why) {
  // careful: the orientation hint counts only when set before the window exists
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  const int w = static_cast<int>(kScreenWidth), h = static_cast<int>(kScreenHeight);
  window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    why = std::string("no window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), w / 4, h / 4);
  // SDL's own software renderer blits into the window's shared-memory pixels directly, where a rasteriser on the
  // processor behind an accelerated renderer shades every pixel of every quad: a tenth of the work, and the picture
  // the headless screenshots show. Asked for a renderer by name, SDL picks that one.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (chosen || !noGraphicsDevice())
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (renderer_ && !chosen && rasterisedByProcessor()) renderer_.reset();
  if (!renderer_) {
    // careful: by default SDL would show the window's pixels through a texture of an accelerated renderer again
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    why = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlWindow::setIcon(const std::vector<std::string>& layers, std::string& why) {
  constexpr int kIconSize = 128;  // window managers scale it down for title bars and task lists
  const SdlSurfacePtr icon = svgIcon(layers, SvgIconLook{kIconSize}, why);
  if (!icon) return false;
  SDL_SetWindowIcon(window_.get(), icon.get());
  return true;
}

Letterbox SdlWindow::pointerLetterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return letterboxFor(w, h);
}

void SdlWindow::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

bool SdlWindow::capture(const Letterbox& drawn, const std::string& file, std::string& why) {
  if (drawn.w <= 0 || drawn.h <= 0) {
    why = "nothing drawn yet";
    return false;
  }
  const SdlSurfacePtr area(SDL_CreateRGBSurfaceWithFormat(0, drawn.w, drawn.h, 32, SDL_PIXELFORMAT_RGBA32));
  const SDL_Rect rect{drawn.x, drawn.y, drawn.w, drawn.h};
  if (!area || SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_RGBA32, area->pixels, area->pitch) != 0) {
    why = std::string("cannot read the window: ") + SDL_GetError();
    return false;
  }
  const int w = static_cast<int>(kScreenWidth), h = static_cast<int>(kScreenHeight);
  if (drawn.w == w && drawn.h == h) return writePng(area.get(), file, why);
  const SdlSurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!frame) {
    why = SDL_GetError();
    return false;
  }
  SDL_SetSurfaceBlendMode(area.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitScaled(area.get(), nullptr, frame.get(), nullptr) != 0) {
    why = std::string("cannot scale the capture: ") + SDL_GetError();
    return false;
  }
  return writePng(frame.get(), file, why);
}

}  // namespace dtd
