/*
 * Parses a text of commands and plays them as input, one frame at a time. parse() checks the
 * arguments up front and stores each command with a pointer to its row in kOps; beforeFrame() then
 * calls that row's start once and its frame function before each frame until it returns false. The
 * two halves share frames_ and total_ as well as the points from_, to_ and toWorld_. attach() has
 * to come between parse() and the first beforeFrame(), since parse() replaces the whole Script and
 * the commands use rt_ and hooks_.
 */
#include "runtime/script/Script.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "runtime/base/CheckedNumber.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/base/Quote.h"
#include "runtime/run/Runtime.h"
#include "runtime/base/Screen.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/UiRect.h"

namespace dtd {
namespace {

// Appends the words of one line. Quotes and # count only where a word begins, so a#b is one word,
// while tap "big bowl" # go gives tap and big bowl. A quoted word runs to the next quote, has no
// escapes and may be empty.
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

// How far from the world's origin a scripted point may lie: thousands of screens away, and far from where a
// float loses its fractions.
constexpr float kFarthest = 1e6f;
constexpr float kLongest = static_cast<float>(kLongestSeconds);

// What a command's argument must look like.
enum class Arg { Text, Seconds, Coordinate, Timeout, Back, Network };

// Checks one argument, keeping its value when it is a number; false with what it must be in why.
bool argumentOk(Arg kind, const std::string& a, float& value, std::string& why) {
  const std::string longest = std::to_string(static_cast<long long>(kLongestSeconds));
  float lo = 0, hi = kLongest;
  Reachability r;
  switch (kind) {
    case Arg::Text: return true;
    case Arg::Seconds: why = "seconds from 0 to " + longest; break;
    case Arg::Timeout:
      // The smallest normal float as the lower bound puts 0 outside the range, so a timeout of 0
      // is refused when the script is parsed.
      lo = std::numeric_limits<float>::min();
      why = "seconds above 0 up to " + longest;
      break;
    case Arg::Coordinate:
      lo = -kFarthest;
      hi = kFarthest;
      why = "a coordinate from -1000000 to 1000000";
      break;
    case Arg::Back: why = "back"; return a == "back";
    case Arg::Network: why = "none, mobile or local"; return parseReachability(a, r);
  }
  // careful: read as a double, since a float cannot read 1e-50, which is plainly in range and plays as 0
  const std::optional<double> n = checkedNumber<double>(a, lo, hi);
  value = static_cast<float>(n.value_or(0.0));
  return n.has_value();
}

// Rounds to the nearest whole frame, so a time shorter than half a frame gives 0; startWait then
// skips the command, while startDrag raises it to 1.
long long framesFor(float seconds) { return std::llround(seconds / Runtime::kFrameDuration); }

}  // namespace

// One command of the language: its name, the shapes of its arguments (the first minArgs required), what it does
// when it begins and what it does before each of its frames.
struct Script::Op {
  std::string_view name;
  std::size_t minArgs, maxArgs;
  // Four slots, as many as Command::values has, so maxArgs must not exceed 4; slots past maxArgs
  // are not read.
  std::array<Arg, 4> args;
  bool (Script::*start)();
  bool (Script::*frame)();
};

const Script::Op Script::kOps[] = {
    {"wait", 1, 1, {Arg::Seconds}, &Script::startWait, &Script::waitFrame},
    {"tap", 1, 1, {Arg::Text}, &Script::startTap, &Script::tapFrame},
    {"drag", 3, 4, {Arg::Text, Arg::Coordinate, Arg::Coordinate, Arg::Seconds}, &Script::startDrag,
     &Script::dragFrame},
    {"down", 2, 2, {Arg::Coordinate, Arg::Coordinate}, &Script::startPoint, &Script::downFrame},
    {"move", 2, 2, {Arg::Coordinate, Arg::Coordinate}, &Script::startPoint, &Script::moveFrame},
    {"up", 0, 0, {}, &Script::startUp, &Script::upFrame},
    {"key", 1, 1, {Arg::Back}, &Script::startKey, &Script::keyFrame},
    {"network", 1, 1, {Arg::Network}, &Script::startNetwork, &Script::waitFrame},
    {"until", 1, 2, {Arg::Text, Arg::Timeout}, &Script::startUntil, &Script::untilFrame},
    {"probe", 1, 1, {Arg::Text}, &Script::startProbe, &Script::waitFrame},
    {"screenshot", 1, 1, {Arg::Text}, &Script::startScreenshot, &Script::waitFrame},
};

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
    const Op* op = nullptr;
    for (const Op& o : kOps)
      if (words[0] == o.name) op = &o;
    if (!op) {
      error = "line " + std::to_string(lineNo) + ": unknown command " + quote(words[0]);
      return false;
    }
    Command c{op, {words.begin() + 1, words.end()}, {}, lineNo};
    if (c.args.size() < op->minArgs || c.args.size() > op->maxArgs) {
      error = "line " + std::to_string(lineNo) + ": wrong number of arguments for " + std::string(op->name);
      return false;
    }
    // Argument k keeps its number in values[k], and a text argument leaves a 0 there: drag bowl 3
    // 4 gives values 0, 3, 4, 0, which is why startDrag reads indexes 1 and 2.
    for (std::size_t k = 0; k < c.args.size(); ++k)
      if (!argumentOk(op->args[k], c.args[k], c.values[k], why)) {
        error = "line " + std::to_string(lineNo) + ": bad arguments for " + std::string(op->name) + ": " + why +
                ", not " + quote(c.args[k]);
        return false;
      }
    out.commands_.push_back(std::move(c));
  }
  return true;
}

void Script::attach(Runtime& rt, Hooks hooks) {
  rt_ = &rt;
  hooks_ = std::move(hooks);
  attached_ = std::make_shared<const bool>(true);
  // The observer captures the shared text and flag instead of this, so it stays valid when the
  // Script is moved or copied. Only a log line equal to the whole text counts, and an empty text
  // means no until is waiting.
  rt.log().observe(
      [text = untilText_, seen = untilSeen_](Channel, std::string_view line) {
        if (!text->empty() && line == *text) *seen = true;
      },
      attached_);
}

// Needs current_ set, for the line and the command's name. The false it returns ends the command,
// and failed_ makes beforeFrame() report Failed on its next pass instead of going on.
bool Script::fail(std::string why) {
  failed_ = true;
  failure_ = "line " + std::to_string(current_->line) + ": " + std::string(current_->op->name) + ": " + why;
  return false;
}

Vec2 Script::screenPointOfWorld(float x, float y) const {
  const Camera* cam = rt_->mainCamera();
  return cam ? cam->worldToScreen({x, y, 0}) : Vec2{kScreenWidth / 2, kScreenHeight / 2};
}

// A UiRect's center is taken as a screen point as it stands, while other objects go through the
// camera. Call it from start functions only, where start() turns a MissingObject into a failure.
Vec2 Script::screenPointOf(const std::string& name) {
  const Object& o = rt_->find(name);
  if (const auto* rect = o.get<UiRect>()) return rect->center;
  const Vec3 p = o.worldPosition();
  return screenPointOfWorld(p.x, p.y);
}


bool Script::nextFrame(long long& k) {
  if (frames_ >= total_) return false;
  k = frames_++;
  return true;
}

bool Script::startWait() {
  total_ = framesFor(current_->values[0]);
  return total_ > 0;
}

bool Script::startTap() {
  from_ = screenPointOf(current_->args[0]);
  total_ = 2;
  return true;
}

bool Script::startDrag() {
  const Command& c = *current_;
  from_ = screenPointOf(c.args[0]);
  toWorld_ = {c.values[1], c.values[2]};
  // The 2 extra frames are for the press and the release: a time of 10 frames gives 12, with the
  // press at k 0, moves at 1 to 10 and the release at 11.
  total_ = std::max(1LL, framesFor(c.args.size() > 3 ? c.values[3] : 0.5f)) + 2;
  return true;
}

bool Script::startPoint() {
  to_ = screenPointOfWorld(current_->values[0], current_->values[1]);
  return true;
}

bool Script::startUp() { return true; }

bool Script::startKey() {
  total_ = 2;
  return true;
}

bool Script::startNetwork() {
  Reachability r = Reachability::None;
  parseReachability(current_->args[0], r);
  if (hooks_.setNetwork) hooks_.setNetwork(r);
  return false;
}

bool Script::startUntil() {
  const Command& c = *current_;
  *untilText_ = c.args[0];
  *untilSeen_ = false;
  total_ = framesFor(c.args.size() > 1 ? c.values[1] : 60.0f);
  return true;
}

bool Script::startProbe() {
  const Object& o = rt_->find(current_->args[0]);
  const Vec3 p = o.worldPosition();
  const Vec2 s = screenPointOfWorld(p.x, p.y);
  const Vec3 sc = o.localScale();
  const auto* sprite = o.get<Sprite>();
  const Color t = sprite ? sprite->tint : Color{};
  const auto* button = o.get<Button>();
  char buf[512];
  // Position and rotation are world values but scale is local; without a Sprite the tint is a
  // default Color and the order 0, and tappable appears only with a Button.
  std::snprintf(buf, sizeof buf,
                " pos=(%.4f,%.4f,%.4f) screen=(%.1f,%.1f) rot=%.4f scale=(%.4f,%.4f,%.4f) "
                "tint=(%.3f,%.3f,%.3f,%.3f) order=%d active=%d%s",
                p.x, p.y, p.z, s.x, s.y, o.worldEuler().z, sc.x, sc.y, sc.z, t.r, t.g, t.b, t.a,
                sprite ? sprite->sortingOrder : 0, o.activeInHierarchy() ? 1 : 0,
                button ? (button->tappable ? " tappable=1" : " tappable=0") : "");
  // the name goes in whole: a %s would end at a NUL in it, and a long one would cut the numbers off
  rt_->log().trace("probe " + o.name() + buf);
  return false;
}

bool Script::startScreenshot() {
  std::string why;
  if (!hooks_.screenshot) return fail("screenshots need the drawing backend");
  if (!hooks_.screenshot(current_->args[0], why)) return fail(why);
  return false;
}

bool Script::waitFrame() {
  long long k = 0;
  return nextFrame(k);
}

bool Script::tapFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  if (k == 0) hooks_.input.sendDown(rt_->input(), from_);
  else hooks_.input.sendUp(rt_->input());
  return true;
}

bool Script::dragFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  const long long moves = total_ - 2;
  if (k == 0) {
    hooks_.input.sendDown(rt_->input(), from_);
  } else if (k <= moves) {
    // careful: the target is a world point, so follow the camera if it pans during the drag
    const Vec2 to = screenPointOfWorld(toWorld_.x, toWorld_.y);
    // Runs from 1/moves to exactly 1: with 10 moves, k 1 gives 0.1 and k 10 gives 1, so the last
    // move before the release lands on the target.
    const float f = static_cast<float>(k) / static_cast<float>(moves);
    hooks_.input.sendMove(rt_->input(), {from_.x + (to.x - from_.x) * f, from_.y + (to.y - from_.y) * f});
  } else {
    hooks_.input.sendUp(rt_->input());
  }
  return true;
}

bool Script::downFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  hooks_.input.sendDown(rt_->input(), to_);
  return true;
}

bool Script::moveFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  hooks_.input.sendMove(rt_->input(), to_);
  return true;
}

bool Script::upFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  hooks_.input.sendUp(rt_->input());
  return true;
}

bool Script::keyFrame() {
  long long k = 0;
  if (!nextFrame(k)) return false;
  if (k == 0) hooks_.input.sendBack(rt_->input());
  return true;
}

bool Script::untilFrame() {
  // Checked before the timeout, so a line logged during the last allowed frame still counts.
  // Clearing the text stops the observer from matching further lines.
  if (*untilSeen_) {
    untilText_->clear();
    return false;
  }
  if (frames_ >= total_) {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.3g", static_cast<double>(total_) * Runtime::kFrameDuration);
    return fail(quote(current_->args[0]) + " not seen within " + secs + " s");
  }
  ++frames_;
  return true;
}

bool Script::start() {
  // Set before the command's own start function, which changes total_ only where one frame is not
  // what it needs; down, move and up rely on the 1.
  frames_ = 0;
  total_ = 1;
  try {
    return (this->*current_->op->start)();
  } catch (const MissingObject& e) {
    return fail(e.what());
  }
}

Script::Status Script::beforeFrame() {
  // Loops so that commands without frames use up none: a probe followed by a tap are both begun in
  // one call, which returns Running with the tap's press sent. Failures in a start or a frame
  // function both come back as false and are caught by the failed_ test at the top.
  for (;;) {
    if (failed_) return Status::Failed;
    if (!current_) {
      if (next_ >= commands_.size()) return Status::Done;
      // Points into commands_, which must not change while a command is in progress.
      current_ = &commands_[next_++];
      if (!start()) {
        current_ = nullptr;
        continue;
      }
    }
    if ((this->*current_->op->frame)()) return Status::Running;
    current_ = nullptr;
  }
}

}  // namespace dtd
