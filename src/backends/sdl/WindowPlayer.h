#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/draw/DrawList.h"
#include "runtime/input/InputFeed.h"
#include "backends/ads/AdOverlay.h"
#include "backends/clock/FrameClock.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/drawing/TakeOverNotice.h"

namespace dtd {

class Runtime;
class SdlAudio;
class SdlWindow;
class SimulatedAds;

/// The game in a window in real time: fixed 1/60 s frames on a real-time clock, each one played by the caller's
/// frame function, a drawing after the frames of each turn, sound paused while the app is away. The stand-in ads
/// SDK's ads are drawn over the game and take the presses on them. A host loop calls turn() over and over: the
/// native one in run(), a browser from its frame callback.
class WindowPlayer {
 public:
  /// The clock the native loop runs on; tests give their own instead of the system's.
  struct Clock {
    std::function<std::uint64_t()> now;
    std::uint64_t ticksPerSecond = 1;
    std::function<void(std::uint64_t ticks)> idle;  ///< waits about this long when no frame is due
    /// SDL's performance counter, idling with SDL_Delay.
    static Clock system();
  };
  /// Plays one game frame; false once the run is over.
  using Frame = std::function<bool()>;
  /// Plays rt in the window; ads is the stand-in SDK rt was built with, or nullptr for none; rasterised art is
  /// kept in the folder artDiskCache between runs (none when empty).
  WindowPlayer(SdlWindow& window, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
               const std::string& assetDir, Clock clock = Clock::system(), const std::string& artDiskCache = {});

  /// Script input that takes the player's own path through the window's event pump.
  InputFeed scriptInput() { return pump_.scriptInput(); }
  /// Input posted as the window's own events, taking every step a player's hand takes.
  InputFeed windowInput() { return pump_.windowInput(); }
  /// Called when the player presses the screen; true takes the pointer from a script that holds it.
  void onPlayerPress(SdlEventPump::PlayerPress fn) { pump_.onPlayerPress(std::move(fn)); }
  /// Shows for a moment that the player now has the game (the first time only).
  void showTakeOver();
  /// Called right after each drawing is shown.
  void onPresent(std::function<void()> fn) { presented_ = std::move(fn); }
  /// Called when a drawing shows after the picture was held back for art not made yet, with how long it was held
  /// (seconds of real time).
  void onHeld(std::function<void(double seconds)> fn) { held_ = std::move(fn); }
  /// Draws each scene that may come after the one playing as its first frame would show, handing each list to the
  /// function it is given; the window makes their art ahead while the scene before them plays.
  using NextScenes = std::function<void(const std::function<void(const DrawList&)>& each)>;
  /// Where the scenes that may come next are drawn from; called a few frames into each scene.
  void onNextScenes(NextScenes fn) { nextScenes_ = std::move(fn); }
  /// Begins the run at now on the clock, frame playing each game frame: shows the first drawing.
  void start(Frame frame, std::uint64_t now);
  /// One turn of a host loop at now on the clock: the window's events, once; the frames due by now (a few at most
  /// after a stall); a drawing when a frame passed or the window needs one, presented only when it differs from the
  /// one shown or the window lost its picture, and only once the art it draws is made (waited for briefly: until
  /// then the picture shown stays); then a bounded share of the art made ahead. False once the run is over or the
  /// window closed.
  bool turn(std::uint64_t now);
  /// Clock ticks a host loop may wait before the next turn has anything to do.
  std::uint64_t idleTicks() const { return idle_; }
  /// The host loop: starts, then turns until the run is over or the window closes, and gives done's exit code.
  /// Natively it idles between turns; in a browser the page's frame callback calls each turn and run never
  /// returns: the calls that led here give up their frames, and the page is told the exit code.
  int run(Frame frame, std::function<int()> done);
  /// Draws the runtime as it stands and writes the game area as a 1280x720 PNG file.
  bool capture(const std::string& file, std::string& why);

 private:
  bool paint(SdlRenderer::Paint mode, SdlArtCache::Deadline until);
  void present(bool redraw);  // redraw: the window lost its picture (exposed, resized), so it is painted anew
  void setAway(bool away, std::uint64_t now);

  SdlWindow& window_;
  SdlAudio& audio_;
  Runtime& rt_;
  SimulatedAds* ads_;
  Clock clock_;
  FrameClock frames_;
  SdlEventPump pump_;
  SdlRenderer renderer_;
  DrawList list_;
  AdOverlay adOverlay_;
  TakeOverNotice takeOver_;
  std::vector<DrawCommand> overlay_;
  Frame frame_;
  std::function<int()> done_;
  std::function<void()> presented_;
  std::function<void(double)> held_;
  NextScenes nextScenes_;
  std::optional<std::chrono::steady_clock::time_point> heldSince_;  // when the first drawing held back was due
  int nextIn_ = -1;  // presents until the next scenes are drawn for their art; -1 for none due
  bool away_ = false;
  bool unshown_ = false;  // a capture painted a new picture that was not presented yet
  std::uint64_t idle_ = 0;
  long long loads_ = 0;  // the runtime's scene loads at the last paint
};

}  // namespace dtd
