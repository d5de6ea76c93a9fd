#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/DrawList.h"
#include "backends/ads/AdOverlay.h"
#include "app/Script.h"
#include "backends/sdl/FrameCapture.h"
#include "backends/sdl/FrameClock.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlRenderer.h"

namespace dtd {

class Runtime;
class SdlAudio;
class SdlDevice;
class SdlWindow;
class SimulatedAds;

/// The game in a window: fixed 1/60 s frames on a real-time clock, window events into the runtime before each frame,
/// a drawing after the frames of each turn, sound paused while the app is away. With the stand-in ads SDK, its clock
/// moves every frame, a full-screen ad that asks for it holds the game, and its ads are drawn over the game and
/// take the presses on them.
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
  /// What ends a run besides a close or a quit.
  struct Limits {
    bool scripted = false;        ///< the run ends when the script ends
    std::optional<double> until;  ///< the run ends at this game time (and the script's end does not end it)
  };

  /// Plays rt in the window; ads is the installed stand-in SDK, or nullptr for none; rasterised art is kept in the
  /// folder artDiskCache between runs (none when empty).
  WindowPlayer(SdlWindow& window, SdlDevice& device, SdlAudio& audio, Runtime& rt, SimulatedAds* ads,
               const std::string& assetDir, Clock clock = Clock::system(), const std::string& artDiskCache = {});

  /// Hooks for the script: its pointer and back key posted as window events, screenshots from the window.
  Script::Hooks scriptHooks(std::function<void(Reachability)> setNetwork);
  /// Plays until the window closes, the game quits or a limit is reached; 0, or 1 when the script failed.
  int run(Script& script, const Limits& limits, FrameCapture& periodic);
  /// Why the run failed.
  const std::string& failure() const { return failure_; }
  /// Draws the runtime as it stands and writes the game area as a 1280x720 PNG file.
  bool capture(const std::string& file, std::string& why);

 private:
  enum class Turn { Go, End };
  Turn frame(Script& script, const Limits& limits, FrameCapture& periodic, int& code);
  void paint();
  void present();
  void setAway(bool away);

  SdlWindow& window_;
  SdlDevice& device_;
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
  std::string failure_;
};

}  // namespace dtd
