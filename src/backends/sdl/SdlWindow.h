#pragma once

#include <string>
#include <vector>

#include "runtime/draw/Letterbox.h"
#include "backends/sdl/SdlOwned.h"

namespace dtd {

/// The game's window: resizable, 1280x720 at first, high-DPI aware and landscape, with an accelerated renderer, or
/// SDL's software one where none starts or where the accelerated one would rasterise on the processor. The game is
/// drawn letterboxed into its drawable pixels.
class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens the window; video must be started. False with a reason when it cannot.
  bool open(const char* title, std::string& why);
  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// The letterbox in window coordinates, where pointer events are given.
  Letterbox pointerLetterbox() const;
  /// Gives the open window the game's icon, made from SVG layers (svgIcon); false with why when it cannot be made.
  bool setIcon(const std::vector<std::string>& layers, std::string& why);
  /// Desktop full screen on or off.
  void setFullScreen(bool on);
  /// Writes the game area of the frame drawn last (before it is presented), scaled to 1280x720, as a PNG file.
  bool capture(const Letterbox& drawn, const std::string& file, std::string& why);

 private:
  SdlWindowPtr window_;
  SdlRendererPtr renderer_;  // careful: after the window, so that it goes first
  bool fullScreen_ = false;
};

}  // namespace dtd
