#pragma once

#include <memory>
#include <span>
#include <string>

#include "runtime/draw/DrawList.h"

namespace dtd {

class Log;
struct Game;

/// Headless screenshots: the game painted without a display and written as PNG files.
class Screenshots {
 public:
  virtual ~Screenshots() = default;
  /// Paints the list, and the overlay over it, and writes the picture to file; false with why when it cannot.
  virtual bool capture(const DrawList& list, std::span<const DrawCommand> overlay, const std::string& file,
                       std::string& why) = 0;
};

/// All the player needs SDL for, in a shared library of its own that is opened only for a window or a screenshot,
/// so a headless run without screenshots starts without SDL and the many libraries behind it. SDL is started when
/// the backend is made and ended when it is destroyed.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  /// What became of the display: started, so a window can open; none wanted (no display set and no video driver
  /// asked for, or a dummy one: headless by choice); or one wanted that failed, with SDL's reason in why.
  enum class Display { Started, NoneWanted, Failed };
  /// Starts video when a display is wanted.
  virtual Display startDisplay(std::string& why) = 0;
  /// Plays the game in a window once startDisplay() said yes; the run's exit code.
  virtual int playInWindow(const Game& g) = 0;
  /// A painter for headless screenshots of art and text from assetDir; problems go to the log.
  virtual std::unique_ptr<Screenshots> screenshots(const std::string& assetDir, Log& log) = 0;
};

/// The name of the C function the library exports, and its type: it makes the backend, which its caller owns.
inline constexpr const char* kWindowBackendEntry = "dtd_make_window_backend";
using WindowBackendEntry = WindowBackend* (*)();

}  // namespace dtd
