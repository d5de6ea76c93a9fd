#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameCapture.h"
#include "app/Monkey.h"
#include "runtime/script/Script.h"
#include "runtime/input/InputFeed.h"
#include "services/DeviceServices.h"

namespace dtd {

class Runtime;
class SimulatedAds;

/// One frame of a run, the same for the headless player, the window and the tests: the script's input, the
/// limits that end the run, the stand-in ads SDK's clock (a full-screen ad holds the game), the game frame, the
/// state hash and the periodic screenshots. With autoplay, every scene that loads starts its own script. The
/// limits count the frames an ad holds as well, so a run ends on time even when an ad never closes. The player's
/// own input is the player's business: it reaches the runtime before the frame.
class FrameDriver {
 public:
  /// Whether the run goes on after a frame.
  enum class Progress { Running, Over };
  /// Finds the autoplay script of a build index: its file name and text, or false when the scene has none (or,
  /// with a message in why, when its script cannot be read).
  using AutoplayScripts = std::function<bool(int buildIndex, std::string& file, std::string& text, std::string& why)>;
  /// What the player around the driver gives it; every member may be left unset.
  struct Host {
    InputFeed input;                                       ///< where scripted input goes; unset: the runtime
    InputFeed monkeyInput;                                 ///< where the monkey's goes; unset: as the script's
    std::function<void()> closeAd;  ///< the monkey's tap on a full-screen ad's close button; unset: the SDK closes it
    std::function<bool()> quit;                            ///< the game asked to quit (checked after each frame)
    std::function<void(Reachability)> setNetwork;          ///< the script's `network`
    std::function<bool(const std::string& file, std::string& why)> screenshot;  ///< unset: not supported
  };
  /// How the run goes and what ends it besides a quit.
  struct Setup {
    std::optional<double> until;  ///< the run ends after this many seconds of frames, held and paused ones
                                  ///< included; the end of a script then does not end it
    std::string script;           ///< file name of the one script given to start() (for messages)
    AutoplayScripts autoplay;     ///< set: each loaded scene plays its own script, stopping the one before
    bool endWhenIdle = false;     ///< autoplay without until: the run ends after kIdleEnd without script or load
    std::optional<int> endAtReturnTo;  ///< autoplay: the run ends when this build index loads again after the first
    std::string captureFolder;    ///< periodic screenshots; empty for none
    double captureEvery = 2;      ///< seconds of frames between them, paused ones included
    int hashEvery = 0;            ///< a trace line "hash HEX" of the state after every this many frames; 0 for none
    /// Set: this random player plays, after the script given to start() or from the first frame; there is no
    /// autoplay, and the run ends when the monkey is done (or at until). It outlives the driver, and may go on
    /// in a later run when the game quits before it is done.
    Monkey* monkey = nullptr;
  };
  /// Seconds of frames (held ones too) without a script running and without a load after which an idle autoplay
  /// run is over.
  static constexpr double kIdleEnd = 60;
  /// Loads of one build index after which a headless autoplay is over, with exit code 1: with no player to
  /// choose, its scenes lead round in a circle (a whole play-through loads none of them more than twice).
  static constexpr int kLoadsInACircle = 8;

  /// Drives rt; ads is the installed stand-in SDK, or nullptr for none.
  FrameDriver(Runtime& rt, SimulatedAds* ads, Host host, Setup setup);
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  /// Plays this script from the next frame on, across loads (with autoplay, up to the next load); the run ends
  /// with it unless until is set.
  void start(Script script);
  /// Stops every script for good, the autoplay's too: the player has taken over and the game goes on.
  void takeOver();
  /// Plays one frame (or a held one while a full-screen ad is up or the monkey is away); Over when the run is.
  Progress tick();
  /// Ticks until the run is over; the exit code.
  int run();
  /// 0 while running or after a plain end; 1 when a script or a capture failed.
  int code() const { return code_; }
  /// Why the run failed: the script's file and line, or the capture's problem.
  const std::string& failure() const { return failure_; }
  /// The most processor time one game frame has taken so far, in seconds, and the frame it was (a monkey's run only).
  double worstFrameSeconds() const { return worstFrame_; }
  long long worstFrame() const { return worstFrameIndex_; }

 private:
  // The concerns of a frame, in the order tick() calls them; a bool is false when the run is over.
  bool playSceneScripts();  // autoplay: a scene loaded since the last frame starts its own script
  bool playScript();
  Monkey::NextFrame playMonkey();
  bool loadWasRefused();
  bool limitReached() const;
  void advanceAds();
  bool adHoldsTheGame();
  void stepGame();
  void writeHash();
  bool writeDueScreenshot();

  Progress stop(int code, std::string why = {});
  Script::Hooks scriptHooks() const;
  double runTime() const;  // the time of every frame, paused or held by an ad: what the limits count

  Runtime& rt_;
  SimulatedAds* ads_;
  Host host_;
  Setup setup_;
  FrameCapture periodic_;
  std::unique_ptr<Script> script_;
  Monkey* monkey_ = nullptr;
  std::string scriptFile_;
  bool endsWithScript_ = false;
  long long loadsSeen_ = 0;
  long long refusalsSeen_;
  std::map<int, int> loadsOf_;  // a headless autoplay's loads by build index
  double idleSince_ = 0;
  long long held_ = 0;  // frames a full-screen ad held the game
  int code_ = 0;
  std::string failure_;
  double worstFrame_ = 0;
  long long worstFrameIndex_ = -1;
};

}  // namespace dtd
