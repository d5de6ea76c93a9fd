/*
 * Plays a text script of input commands against the running game, one frame at a time. parse()
 * checks names, argument counts and values for the whole text before anything runs; attach() then
 * supplies the runtime and hooks, and must come before beforeFrame(). Each beforeFrame() call
 * continues the current command or starts the next through startCommand(), which fixes its screen
 * points and its length in frames. Commands that need no frame run one after another within a
 * single call. A failure is kept, and later calls report it again.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdio>

#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Runtime.h"
#include "runtime/Screen.h"
#include "runtime/Sprite.h"
#include "runtime/UiRect.h"

namespace dtd {
namespace {

// Quotes and # have a meaning only at the start of a word: tap "Play Button" # go gives two words,
// while a#b stays one. Quoted text has no escapes and may be empty. The carriage return counts as
// a blank so that files with Windows line ends parse alike.
bool splitLine(std::string_view line, std::vector<std::string>& words, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        why = "unterminated text";
        return false;
      }
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

// The whole string must be used up, so "1.5x" is refused; isfinite turns away the "inf" and "nan"
// that strtof accepts, and values too large for a float.
bool number(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

struct Shape {
  const char* op;
  std::size_t minArgs, maxArgs;
};
// Counts leave out the command word itself. A new command needs a row here and a branch in
// startCommand(), and one in beforeFrame() if it does something over its frames.
constexpr Shape kShapes[] = {
    {"wait", 1, 1}, {"tap", 1, 1},     {"drag", 3, 4},  {"down", 2, 2},  {"move", 2, 2},      {"up", 0, 0},
    {"key", 1, 1},  {"network", 1, 1}, {"until", 1, 2}, {"probe", 1, 1}, {"screenshot", 1, 1},
};

// Rounds to the nearest frame, so a time under half a frame gives 0.
long long framesFor(float seconds) { return std::llround(seconds / Runtime::kFrameDuration); }

}  // namespace

bool Script::parse(std::string_view text, Script& out, std::string& error) {
  out = Script();
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    std::vector<std::string> words;
    std::string why;
    if (!splitLine(line, words, why)) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
    if (words.empty()) continue;
    Command c{words[0], {words.begin() + 1, words.end()}, lineNo};
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
      if (c.op == s.op) shape = &s;
    if (!shape) {
      error = "line " + std::to_string(lineNo) + ": unknown command \"" + c.op + "\"";
      return false;
    }
    // startCommand() indexes the arguments without checking and relies on this test.
    if (c.args.size() < shape->minArgs || c.args.size() > shape->maxArgs) {
      error = "line " + std::to_string(lineNo) + ": wrong number of arguments for " + c.op;
      return false;
    }
    float f = 0;
    bool ok = true;
    if (c.op == "wait" || c.op == "down" || c.op == "move")
      for (const auto& a : c.args) ok = ok && number(a, f) && f >= (c.op == "wait" ? 0.0f : -1e9f);
    // Argument 0 is the name of the object, so the numbers begin at 1.
    if (c.op == "drag")
      for (std::size_t k = 1; k < c.args.size(); ++k) ok = ok && number(c.args[k], f);
    if (c.op == "until" && c.args.size() == 2) ok = number(c.args[1], f) && f > 0;
    if (c.op == "key") ok = c.args[0] == "back";
    Reachability r;
    if (c.op == "network") ok = parseReachability(c.args[0], r);
    // The network value is only validated here; startCommand() parses it again when the command
    // runs.
    if (!ok) {
      error = "line " + std::to_string(lineNo) + ": bad arguments for " + c.op;
      return false;
    }
    out.commands_.push_back(std::move(c));
  }
  return true;
}

void Script::attach(Runtime& rt, Hooks hooks) {
  rt_ = &rt;
  hooks_ = std::move(hooks);
  // The observer captures the two pointers and not the script itself. A log line must equal the
  // wanted text in full, on whichever channel, and an empty text means that no until is waiting.
  rt.log().observe([text = untilText_, seen = untilSeen_](Channel, std::string_view line) {
    if (!text->empty() && line == *text) *seen = true;
  });
}

// Reads current_, so it must be called while a command is current. The constant false lets
// startCommand() return the call directly.
bool Script::fail(std::string why) {
  failed_ = true;
  failure_ = "line " + std::to_string(current_->line) + ": " + current_->op + ": " + why;
  return false;
}

Vec2 Script::screenPointOfWorld(float x, float y) const {
  const Camera* cam = rt_->mainCamera();
  return cam ? cam->worldToScreen({x, y, 0}) : Vec2{kScreenWidth / 2, kScreenHeight / 2};
}

Vec2 Script::screenPointOf(const std::string& name) {
  const Object& o = rt_->find(name);
  // A UiRect's center is used as a screen point as it stands; other objects have their world
  // position projected through the camera.
  if (const auto* rect = o.get<UiRect>()) return rect->center;
  const Vec3 p = o.worldPosition();
  return screenPointOfWorld(p.x, p.y);
}

void Script::down(Vec2 at) {
  // A hook takes the place of the runtime's own input, so a press is delivered once.
  if (hooks_.input.down) hooks_.input.down(at);
  else rt_->input().pointerDown(at);
}

void Script::moveTo(Vec2 at) {
  if (hooks_.input.move) hooks_.input.move(at);
  else rt_->input().pointerMove(at);
}

void Script::up() {
  if (hooks_.input.up) hooks_.input.up();
  else rt_->input().pointerUp();
}

// True means the command needs frames; false means it is already finished or has failed, which
// beforeFrame() tells apart by failed_.
bool Script::startCommand() {
  const Command& c = *current_;
  const auto& a = c.args;
  frames_ = 0;
  // One frame is the length that down, move and up keep.
  total_ = 1;
  try {
    if (c.op == "wait") {
      total_ = framesFor(std::stof(a[0]));
      // A wait that rounds to 0 frames is over at once, and the next command starts in the same
      // frame.
      return total_ > 0;
    }
    if (c.op == "tap") {
      from_ = screenPointOf(a[0]);
      total_ = 2;
      return true;
    }
    if (c.op == "drag") {
      from_ = screenPointOf(a[0]);
      toWorld_ = {std::stof(a[1]), std::stof(a[2])};
      // The 2 extra frames are the press and the release. At least one move is kept between them,
      // so beforeFrame() never divides by zero, even for a zero or negative time.
      total_ = std::max(1LL, framesFor(a.size() > 3 ? std::stof(a[3]) : 0.5f)) + 2;
      return true;
    }
    if (c.op == "down" || c.op == "move") {
      to_ = screenPointOfWorld(std::stof(a[0]), std::stof(a[1]));
      return true;
    }
    if (c.op == "up") return true;
    if (c.op == "key") {
      // Back is pressed in the first frame and the second passes without input before the next
      // command.
      total_ = 2;
      return true;
    }
    if (c.op == "network") {
      Reachability r = Reachability::None;
      parseReachability(a[0], r);
      if (hooks_.setNetwork) hooks_.setNetwork(r);
      return false;
    }
    // Clearing the seen mark here means that lines logged before the command started do not count.
    if (c.op == "until") {
      *untilText_ = a[0];
      *untilSeen_ = false;
      total_ = framesFor(a.size() > 1 ? std::stof(a[1]) : 60.0f);
      return true;
    }
    if (c.op == "probe") {
      const Object& o = rt_->find(a[0]);
      const Vec3 p = o.worldPosition();
      const Vec2 s = screenPointOfWorld(p.x, p.y);
      const Vec3 sc = o.localScale();
      const auto* sprite = o.get<Sprite>();
      // An object without a sprite is reported with the default Color and order 0; the tappable
      // field appears only for a button.
      const Color t = sprite ? sprite->tint : Color{};
      const auto* button = o.get<Button>();
      char buf[512];
      std::snprintf(buf, sizeof buf,
                    "probe %s pos=(%.4f,%.4f,%.4f) screen=(%.1f,%.1f) rot=%.4f scale=(%.4f,%.4f,%.4f) "
                    "tint=(%.3f,%.3f,%.3f,%.3f) order=%d active=%d%s",
                    o.name().c_str(), p.x, p.y, p.z, s.x, s.y, o.worldEuler().z, sc.x, sc.y, sc.z, t.r, t.g, t.b,
                    t.a, sprite ? sprite->sortingOrder : 0, o.activeInHierarchy() ? 1 : 0,
                    button ? (button->tappable ? " tappable=1" : " tappable=0") : "");
      rt_->log().trace(buf);
      return false;
    }
    if (c.op == "screenshot") {
      std::string why;
      if (!hooks_.screenshot) return fail("screenshots need the drawing backend");
      if (!hooks_.screenshot(a[0], why)) return fail(why);
      return false;
    }
  } catch (const MissingObject& e) {
    return fail(e.what());
  }
  return fail("unknown command");
}

// Meant to be called once per game frame, since each Running result uses up one frame of the
// current command.
Script::Status Script::beforeFrame() {
  for (;;) {
    if (failed_) return Status::Failed;
    if (!current_) {
      if (next_ >= commands_.size()) return Status::Done;
      current_ = &commands_[next_++];
      if (!startCommand()) {
        current_ = nullptr;
        continue;
      }
    }
    const Command& c = *current_;
    if (c.op == "until") {
      // Tested before the time limit, so a line logged during the last allowed frame still counts.
      // Emptying the text stops the observer from matching.
      if (*untilSeen_) {
        untilText_->clear();
        current_ = nullptr;
        continue;
      }
      // This must come before the general end test below, which would let a timed-out until pass
      // as finished.
      if (frames_ >= total_) {
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.3g", static_cast<double>(total_) * Runtime::kFrameDuration);
        fail("\"" + c.args[0] + "\" not seen within " + secs + " s");
        return Status::Failed;
      }
    }
    if (frames_ >= total_) {
      current_ = nullptr;
      continue;
    }
    const long long k = frames_++;
    if (c.op == "wait") return Status::Running;
    if (c.op == "tap") {
      if (k == 0) down(from_);
      else up();
      return Status::Running;
    }
    if (c.op == "drag") {
      // With total_ = 5 there are 3 moves: frame 0 presses, frames 1 to 3 go 1/3, 2/3 and all of
      // the way, and frame 4 releases. The pointer is thus on the target before it lets go.
      const long long moves = total_ - 2;
      if (k == 0) {
        down(from_);
      } else if (k <= moves) {
        // careful: the target is a world point, so follow the camera if it pans during the drag
        const Vec2 to = screenPointOfWorld(toWorld_.x, toWorld_.y);
        const float f = static_cast<float>(k) / static_cast<float>(moves);
        moveTo({from_.x + (to.x - from_.x) * f, from_.y + (to.y - from_.y) * f});
      } else {
        up();
      }
      return Status::Running;
    }
    if (c.op == "down") down(to_);
    if (c.op == "move") moveTo(to_);
    if (c.op == "up") up();
    if (c.op == "key" && k == 0) {
      if (hooks_.input.back) hooks_.input.back();
      else rt_->input().pressBack();
    }
    return Status::Running;
  }
}

}  // namespace dtd
