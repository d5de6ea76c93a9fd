#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/DrawList.h"
#include "runtime/InputFeed.h"
#include "backends/ads/AdOverlay.h"
#include "backends/sdl/FrameClock.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlRenderer.h"

namespace dtd {

class Runtime;
class SdlAudio;
class SdlWindow;
class SimulatedAds;

/// The game in a window in real time: fixed 1/60 s frames on a real-time clock (each one ticked by the caller, who
/// delivers the window's events in it), a drawing after the frames of each turn, sound paused while the app is away.
/// The stand-in ads SDK's ads are drawn over the game and take the presses on them.
class WindowPlayer {
 public:
  /// The clock the loop runs on; tests give their own instead of the system's.
  struct Clock {
    std::function<std::uint64_t()> now;
    std::uint64_t ticksPerSecond = 1;
    std::function<void(std::uint64_t ticks)> idle;  ///< waits about this long when no frame is due
    /// SDL's performance counter, idling with SDL_Delay.
    static Clock system();
  };
  /// Plays rt in the window; ads is the stand-in SDK rt was built with, or nullptr for none; rasterised art is
  /// kept in the folder artDiskCache between runs (none when empty).
  WindowPlayer(SdlWindow& window, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
               const std::string& assetDir, Clock clock = Clock::system(), const std::string& artDiskCache = {});

  /// Script input posted as window events, so that it takes the player's own path.
  InputFeed scriptInput() { return pump_.scriptInput(); }
  /// Called when the player presses the screen; true takes the pointer from a script that holds it.
  void onPlayerPress(SdlEventPump::PlayerPress fn) { pump_.onPlayerPress(std::move(fn)); }
  /// Hands the window's events to the game; once in each frame, after the script's input.
  void deliverEvents() { pump_.pump(); }
  /// Whether the window was closed (or the process asked to end).
  bool closed() const { return pump_.quitRequested(); }
  /// After each game frame: sounds whose objects are gone stop.
  void stepped();
  /// Plays until the window closes or tick ends the run (tick plays one frame), then gives done's exit code. In a
  /// browser the page's frame callback calls each turn and run never returns: the program exits with that code.
  int run(const std::function<bool()>& tick, const std::function<int()>& done);
  /// Draws the runtime as it stands and writes the game area as a 1280x720 PNG file.
  bool capture(const std::string& file, std::string& why);

 private:
  void paint();
  void present();
  void setAway(bool away);
  bool turn();  // one turn of the host's loop; false once the run is over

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
  std::vector<DrawCommand> overlay_;
  bool away_ = false;
  long long loads_ = 0;  // the runtime's scene loads at the last paint
  // what run was given: in a browser the turns are played after run's caller has returned
  std::function<bool()> tick_;
  std::function<int()> done_;
};

}  // namespace dtd
