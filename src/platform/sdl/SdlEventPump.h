#pragma once

#include <cstdint>

#include "platform/Script.h"
#include "platform/Vec.h"

union SDL_Event;

namespace dtd {

class Runtime;
class SdlWindow;

/// The window's events into the game: mouse and the first touch finger as the one pointer (in logical screen
/// points, through the letterbox), Escape and the phone's back key as the back key, lifecycle into a pause state,
/// and close or SIGTERM as a quit.
class SdlEventPump {
 public:
  /// Feeds rt from the events of this window.
  SdlEventPump(Runtime& rt, const SdlWindow& window) : rt_(rt), window_(window) {}

  /// Handles every queued event.
  void pump();
  /// Handles one event.
  void handle(const SDL_Event& e);
  bool quitRequested() const { return quit_; }
  /// Whether the app is in the background, minimised or without focus.
  bool paused() const { return away_ != 0; }
  /// Whether the window needs drawing again though no frame passed (resized or uncovered); clears the flag.
  bool takeRedraw();

  /// Script input posted as real window events at window coordinates, so a script goes through this same path.
  Script::Input scriptInput();

 private:
  enum Away : unsigned { Background = 1, Minimised = 2, Unfocused = 4 };
  enum class Holder { None, Mouse, Finger };
  Vec2 logical(float windowX, float windowY) const;
  void postButton(std::uint32_t type, Vec2 at);

  Runtime& rt_;
  const SdlWindow& window_;
  bool quit_ = false;
  bool redraw_ = false;
  unsigned away_ = 0;
  Holder holder_ = Holder::None;
  std::int64_t finger_ = 0;
  Vec2 posted_{};  // where the script's pointer is, in window coordinates
};

}  // namespace dtd
