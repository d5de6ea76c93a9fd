#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/InputFeed.h"
#include "runtime/base/Vec.h"
#include "services/DeviceServices.h"

namespace dtd {

class Runtime;

/// A play script: one command a line, fed to the runtime frame by frame through the same input path a finger takes.
///
/// Commands: wait S | tap NAME | drag NAME X Y [S] | down X Y | move X Y | up | key back |
/// network none|mobile|local | until "TEXT" [S] | probe NAME | screenshot FILE. `#` starts a comment. Seconds
/// run up to kLongestSeconds, world coordinates X Y up to a million either way.
class Script {
 public:
  enum class Status { Running, Done, Failed };
  /// What the script can ask of the program that plays it.
  struct Hooks {
    InputFeed input;  ///< unset members go straight to the runtime
    std::function<void(Reachability)> setNetwork;
    std::function<bool(const std::string& file, std::string& why)> screenshot;  ///< unset: not supported
  };

  /// The largest script file read; a larger one is refused before it is read.
  static constexpr std::uintmax_t kFileBytes = 1024 * 1024;

  /// Parses a script; false with "line N: ..." in error when a line is not a command.
  static bool parse(std::string_view text, Script& out, std::string& error);

  /// Hooks the script into the runtime's log (for `until`) for as long as the script (or a copy made since) lives;
  /// call once before the first frame.
  void attach(Runtime& rt, Hooks hooks);
  /// Queues this frame's input. Running: step a frame and call again. Done: nothing left. Failed: see failure().
  Status beforeFrame();
  const std::string& failure() const { return failure_; }

 private:
  struct Op;
  struct Command {
    const Op* op;
    std::vector<std::string> args;
    std::array<float, 4> values{};  // the numeric arguments, as checked when parsed
    int line = 0;
  };
  static const Op kOps[];

  bool start();  // false when the command needed no frame and is already done
  bool fail(std::string why);
  bool nextFrame(long long& k);  // false when the command has had all its frames
  Vec2 screenPointOf(const std::string& name);
  Vec2 screenPointOfWorld(float x, float y) const;

  // a command's start (true: it takes frames) and its turn before each of them (false: it is over)
  bool startWait();
  bool startTap();
  bool startDrag();
  bool startPoint();
  bool startUp();
  bool startKey();
  bool startNetwork();
  bool startUntil();
  bool startProbe();
  bool startScreenshot();
  bool waitFrame();
  bool tapFrame();
  bool dragFrame();
  bool downFrame();
  bool moveFrame();
  bool upFrame();
  bool keyFrame();
  bool untilFrame();

  std::vector<Command> commands_;
  std::size_t next_ = 0;
  Runtime* rt_ = nullptr;
  Hooks hooks_;
  std::string failure_;
  bool failed_ = false;

  // the command in progress
  const Command* current_ = nullptr;
  long long frames_ = 0;  // frames done in it
  long long total_ = 0;   // frames it takes (wait, drag) or may take (until)
  Vec2 from_{}, to_{};
  Vec2 toWorld_{};
  std::shared_ptr<std::string> untilText_ = std::make_shared<std::string>();
  std::shared_ptr<bool> untilSeen_ = std::make_shared<bool>(false);
  std::shared_ptr<const bool> attached_;  // the log's observer of this script lives as long as this
};

}  // namespace dtd
