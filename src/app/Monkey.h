#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/InputFeed.h"
#include "runtime/base/Vec.h"
#include "services/DeviceServices.h"

namespace dtd {

class Object;
class Runtime;

/// A random player: a given number of events through the same input path as a finger (taps anywhere and on what a
/// tap would reach, drags from objects, presses held and let go later, the back key, leaving the app and coming
/// back, network changes), with random pauses of game time between them. Each event writes a trace line starting
/// "monkey ". Its generator is its own, so the game's random draws stay as they are; one seed, one run.
class Monkey {
 public:
  /// What the monkey asks of the program it plays in.
  struct Hooks {
    InputFeed input;                               ///< unset members go straight to the runtime
    std::function<void(Reachability)> setNetwork;  ///< unset: network changes are traced only
    std::function<void()> closeAd;                 ///< taps the close button of the full-screen ad that is up
  };
  /// What the frame driver does with the coming frame.
  enum class NextFrame {
    Play,  ///< the game steps
    Away,  ///< the app is in the background: the game does not step, the ads SDK's clock goes on
    Done,  ///< every event is over and the game has settled
  };
  /// Game time after the last event before the monkey is done.
  static constexpr double kSettle = 1;

  Monkey(std::uint64_t seed, long long events);
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  /// Plays in rt from the next frame on; call before its first frame. When the game has quit before the monkey is
  /// done, attaching it to a new run opens the game again and the events go on there.
  void attach(Runtime& rt, Hooks hooks);
  /// Queues this frame's input and says what the frame is.
  NextFrame beforeFrame();
  /// Instead of beforeFrame while a full-screen ad holds the game: the finger is on the ad, and after a while of
  /// looking at it taps its close button.
  void whileAdUp();
  /// Events begun so far.
  long long events() const { return done_; }
  /// Whether every event has begun.
  bool finished() const { return done_ >= total_; }

 private:
  enum class Kind { Idle, Tap, Drag, Away };

  std::uint64_t next();
  int below(int n);               // uniform in [0, n)
  Vec2 anywhere();
  Vec2 pointOf(const Object& o) const;
  bool pickTarget(Vec2& at);     // a point a tap would take to one of the objects on screen
  int pauseFrames();
  void begin();
  void beginFree();
  void beginHeld();
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // the same with an object's name after head, put in whole: a %s would end at a NUL in the name
  void traceNamed(std::string_view head, const std::string& name, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  void back();
  void network();
  void goAway();

  std::uint64_t state_;
  long long total_;
  long long done_ = 0;
  Runtime* rt_ = nullptr;
  Hooks hooks_;

  Kind kind_ = Kind::Idle;
  int frame_ = 0;     // frames into the current event
  int frames_ = 0;    // frames the current event lasts
  int pause_ = 0;     // frames still to wait before the next event
  int settle_ = 0;    // frames still to wait after the last event
  bool held_ = false;  // a raw press is down
  Vec2 from_{}, to_{};
  const std::string* targetName_ = nullptr;  // the object pickTarget aimed at
  int adWait_ = -1;   // frames before the ad that is up gets closed; -1 while none is up
  std::vector<Object*> targets_;  // careful: filled afresh for each pick, never kept across frames
};

}  // namespace dtd
