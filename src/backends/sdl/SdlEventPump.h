#pragma once

#include <cstdint>
#include <functional>

#include "runtime/input/InputFeed.h"
#include "runtime/base/Vec.h"

union SDL_Event;

namespace dtd {

class Runtime;
class SdlWindow;

/// The window's events into the game: mouse and touch fingers as the one pointer (in logical screen points, through
/// the letterbox), Escape and the phone's back key as the back key, lifecycle (and, in a page, the page's own word that
/// it is away) into a pause state, and close or SIGTERM as a quit. A script's input comes straight in at the exact
/// logical points it gave, told apart from the player's hand: each holds the pointer until it lets go, and the other's
/// presses and moves wait. Of several fingers, the one that pressed something holds the pointer until it lifts, and
/// the others reach nothing; a finger whose press reached nothing (resting on the screen) gives the pointer up to the
/// next finger that lands.
class SdlEventPump {
 public:
  /// Whether something drawn over the game takes a press at this logical point for itself (a stand-in ad).
  using Intercept = std::function<bool(Vec2 logical)>;
  /// Told of every press by the player (not the script); true takes the pointer from a script that holds it.
  using PlayerPress = std::function<bool()>;

  /// Feeds rt from the events of this window; presses that intercept takes (if given) do not reach the game.
  SdlEventPump(Runtime& rt, const SdlWindow& window, Intercept intercept = {})
      : rt_(rt), window_(window), intercept_(std::move(intercept)) {}

  /// Handles every queued event.
  void pump();
  /// Handles one event.
  void handle(const SDL_Event& e);
  bool quitRequested() const { return quit_; }
  /// Whether the app is in the background, minimised or without focus.
  bool paused() const { return away_ != 0; }
  /// Whether the window needs drawing again though no frame passed (resized or uncovered); clears the flag.
  bool takeRedraw();

  /// Script input into this same path, as a hand of its own beside the player's mouse and finger.
  InputFeed scriptInput();
  /// Input posted as the window's own mouse and back-key events, at whole window pixels, so that it takes every
  /// step a player's hand takes: the letterbox, the ads drawn over the game, the player's hold on the pointer.
  InputFeed windowInput();
  void onPlayerPress(PlayerPress fn) { playerPress_ = std::move(fn); }

 private:
  enum Away : unsigned { Background = 1, Minimised = 2, Unfocused = 4, PageAway = 8 };
  enum class Holder { None, Mouse, Finger, Script };
  Vec2 logical(float windowX, float windowY) const;
  Vec2 fingerPoint(float x, float y) const;
  void playerPressed();
  bool pressBy(Holder who, Vec2 at);  // false when another holds the pointer
  void moveBy(Holder who, Vec2 at);
  void releaseBy(Holder who, Vec2 at);
  void fingerDown(std::int64_t id, Vec2 at);
  void postMouse(std::uint32_t type, Vec2 logical);

  Runtime& rt_;
  const SdlWindow& window_;
  Intercept intercept_;
  PlayerPress playerPress_;
  bool quit_ = false;
  bool intercepted_ = false;  // the press in progress was taken: its moves and release are not the game's
  bool redraw_ = false;
  unsigned away_ = 0;
  Holder holder_ = Holder::None;
  bool holdsSomething_ = false;  // the holder's press reached an object (or an ad): no other finger takes it
  std::int64_t finger_ = 0;
  Vec2 fingerAt_{};  // where the holding finger is, in logical points
  Vec2 scriptAt_{};  // where the script's pointer is, in logical points
  Vec2 postedAt_{};  // where the last posted mouse event was, in logical points
};

}  // namespace dtd
