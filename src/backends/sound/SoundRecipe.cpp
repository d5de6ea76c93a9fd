/*
 * Parses a sound recipe from JSON and measures how long it lasts and what it costs to make.
 * parseSoundRecipe() hands the parsed document to read(), which walks the parts and lets
 * readPart() fill one struct per part through a Fields reader. A fault found there is thrown as a
 * RecipeError holding its path, and parseSoundRecipe() turns it into one message. The total length
 * and voice time are checked last, as they depend on every part.
 */
#include "backends/sound/SoundRecipe.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/base/JsonText.h"
#include "runtime/base/Quote.h"

namespace dtd {
namespace {

using nlohmann::json;

// A fault in the file: where it is (as a path: "parts[1].noise.bright"; empty for the file as a whole) and what.
struct RecipeError {
  std::string path;
  std::string what;
};

constexpr float kHighestMidi = 127;
constexpr float kLoudest = 4;        // a part's volume; the whole sound is scaled to its peak afterwards
constexpr float kFastestFall = 1000;  // decay per second; faster is a click, not a sound
constexpr float kHighestHz = 20000;

// Matched exactly, including case. The message in Fields::wave() spells out the same names, so a
// new wave has to be added in both places.
constexpr std::array<std::pair<std::string_view, Wave>, 4> kWaves{{
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"softSquare", Wave::SoftSquare}, {"saw", Wave::Saw}}};

// The fields of one JSON object, read by name; what is left over at the end is an unknown field.
class Fields {
 public:
  // Keeps a reference to j, so the JSON value has to outlive this reader.
  Fields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j.is_object()) throw RecipeError{path_, "expected an object"};
  }

  // the upper bound also keeps a float from overflowing to infinity
  void number(const char* key, float& v, float lo, bool loIncluded, float hi) {
    const json* f = take(key);
    // An absent field leaves v untouched, which is how the defaults of the part structs survive.
    // The other readers do the same.
    if (!f) return;
    if (!f->is_number()) fail(key, "expected a number");
    if (!inRange(*f, lo, loIncluded, hi)) fail(key, range(lo, loIncluded, hi));
    v = f->get<float>();
  }
  void flag(const char* key, bool& v) {
    const json* f = take(key);
    if (!f) return;
    if (!f->is_boolean()) fail(key, "expected true or false");
    v = f->get<bool>();
  }
  void wave(const char* key, Wave& v) {
    const json* f = take(key);
    if (!f) return;
    if (f->is_string())
      for (const auto& [name, w] : kWaves)
        if (f->get<std::string>() == name) {
          v = w;
          return;
        }
    // Reached both by a value that is not a string and by a name that is not in the table.
    fail(key, "expected one of sine, triangle, softSquare, saw");
  }
  void notes(const char* key, std::vector<float>& v) {
    const json* f = take(key);
    if (!f) return;
    if (!f->is_array() || f->empty() || !std::all_of(f->begin(), f->end(), [](const json& n) { return n.is_number(); }))
      fail(key, "expected a non-empty array of midi numbers");
    if (f->size() > SoundRecipe::kMostNotes)
      fail(key, "more than " + std::to_string(SoundRecipe::kMostNotes) + " notes");
    for (std::size_t i = 0; i < f->size(); ++i)
      if (!inRange((*f)[i], 0, true, kHighestMidi))
        fail(std::string(key) + "[" + std::to_string(i) + "]", range(0, true, kHighestMidi));
    // Cleared only once every note has passed, so the file's notes replace any default ones
    // instead of following them.
    v.clear();
    for (const json& n : *f) v.push_back(n.get<float>());
  }
  const json* take(const char* key) {
    // Recorded even when the key is absent. done() reports each key not recorded here as unknown,
    // so every legal field has to be asked for before done() runs.
    seen_.push_back(key);
    const auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  void done() const {
    for (const auto& [key, value] : j_.items())
      if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) fail(shortened(key), "unknown field");
  }
  [[noreturn]] void fail(std::string_view key, const std::string& what) const {
    // With path_ "parts[1].noise" and key "bright" this gives "parts[1].noise.bright"; at the top
    // level the key stands alone, without a leading dot.
    throw RecipeError{(path_.empty() ? "" : path_ + ".") + std::string(key), what};
  }

 private:
  static bool inRange(const json& n, float lo, bool loIncluded, float hi) {
    // Compared as a double, before the caller narrows the value to float.
    const double d = n.get<double>();
    return d >= lo && (loIncluded || d != lo) && d <= hi;
  }
  static std::string range(float lo, bool loIncluded, float hi) {
    return loIncluded ? "must be between " + json(lo).dump() + " and " + json(hi).dump()
                      : "must be more than " + json(lo).dump() + " and at most " + json(hi).dump();
  }

  const json& j_;
  std::string path_;
  std::vector<std::string> seen_;
};

// Expects a kind that read() has already checked: whatever is not note, noise or whirr is read as
// a jingle. A new kind therefore needs a branch here as well as a place in that check.
SoundPart readPart(const std::string& kind, const json& j, const std::string& path) {
  Fields f(j, path);
  SoundPart part;
  if (kind == "note") {
    NotePart p;
    f.number("at", p.at, 0, true, SoundRecipe::kLongest);
    f.number("length", p.length, 0, false, SoundRecipe::kLongest);
    f.number("midi", p.midi, 0, true, kHighestMidi);
    f.number("hz", p.hz, 0, true, kHighestHz);
    f.wave("wave", p.wave);
    f.number("volume", p.volume, 0, true, kLoudest);
    f.number("decay", p.decay, 0, true, kFastestFall);
    f.number("glideTo", p.glideTo, 0, true, kHighestHz);
    part = p;
  } else if (kind == "noise") {
    NoisePart p;
    f.number("at", p.at, 0, true, SoundRecipe::kLongest);
    f.number("length", p.length, 0, false, SoundRecipe::kLongest);
    f.number("volume", p.volume, 0, true, kLoudest);
    f.number("decay", p.decay, 0, true, kFastestFall);
    f.number("bright", p.bright, 0, false, 1);
    part = p;
  } else if (kind == "whirr") {
    WhirrPart p;
    f.number("at", p.at, 0, true, SoundRecipe::kLongest);
    f.number("length", p.length, 0, false, SoundRecipe::kLongest);
    f.number("hz", p.hz, 0, false, kHighestHz);
    f.number("wobbleHz", p.wobbleHz, 0, true, kHighestHz);
    f.number("volume", p.volume, 0, true, kLoudest);
    part = p;
  } else {
    JinglePart p;
    f.number("at", p.at, 0, true, SoundRecipe::kLongest);
    f.notes("notes", p.notes);
    f.number("step", p.step, 0, false, SoundRecipe::kLongest);
    f.wave("wave", p.wave);
    part = p;
  }
  f.done();
  return part;
}

// May leave s half filled when it throws, so the caller passes a recipe it can discard.
void read(const json& j, SoundRecipe& s) {
  Fields f(j, "");
  f.number("length", s.length, 0, false, SoundRecipe::kLongest);
  f.number("peak", s.peak, 0, false, 1);
  f.flag("loop", s.loop);
  const json* parts = f.take("parts");
  if (!parts) f.fail("parts", "missing");
  if (!parts->is_array() || parts->empty()) f.fail("parts", "expected a non-empty array");
  if (parts->size() > SoundRecipe::kMostParts)
    f.fail("parts", "more than " + std::to_string(SoundRecipe::kMostParts) + " parts");
  for (std::size_t i = 0; i < parts->size(); ++i) {
    const json& p = (*parts)[i];
    const std::string path = "parts[" + std::to_string(i) + "]";
    // Exactly one key is required because begin() below takes the first as the part's kind and
    // would ignore others.
    if (!p.is_object() || p.size() != 1)
      throw RecipeError{path, "expected one of {\"note\": ...}, {\"noise\": ...}, {\"whirr\": ...}, {\"jingle\": ...}"};
    const std::string kind = p.begin().key();
    if (kind != "note" && kind != "noise" && kind != "whirr" && kind != "jingle")
      throw RecipeError{path, "unknown part kind " + quote(kind) + " (note, noise, whirr or jingle)"};
    s.parts.push_back(readPart(kind, p.begin().value(), path + "." + kind));
  }
  f.done();
  // The limits on single fields do not cover this: a note may start at kLongest and also last
  // kLongest, ending at twice the limit.
  if (s.seconds() > SoundRecipe::kLongest)
    throw RecipeError{"parts", "the sound would last " + json(s.seconds()).dump() + " s, longer than " +
                                   json(SoundRecipe::kLongest).dump() + " s"};
  if (s.voiceSeconds() > SoundRecipe::kMostVoiceSeconds)
    throw RecipeError{"parts", "making the sound would take " + json(s.voiceSeconds()).dump() +
                                   " s of voices, more than " + json(SoundRecipe::kMostVoiceSeconds).dump() + " s"};
}

float endOf(const SoundPart& part) {
  struct {
    float operator()(const NotePart& p) const { return p.at + p.length; }
    float operator()(const NoisePart& p) const { return p.at + p.length; }
    float operator()(const WhirrPart& p) const { return p.at + p.length; }
    float operator()(const JinglePart& p) const {
      // The last of n notes starts n - 1 steps in: five notes with a step of 0.1 s end 0.4 s +
      // kHeld after `at`. notes must not be empty, or size() - 1 would wrap round.
      return p.at + p.step * static_cast<float>(p.notes.size() - 1) + JinglePart::kHeld;
    }
  } end;
  return std::visit(end, part);
}

// Seconds of a voice starting at `at` that fall inside a buffer of `buffer` seconds: what it costs to make.
float heard(float at, float length, float buffer) { return std::clamp(buffer - at, 0.0f, length); }

// Only what falls inside the buffer is counted. In a 2 s buffer a 1 s note at 1.5 costs 0.5 s, and
// one at 3 costs nothing.
float voicesOf(const SoundPart& part, float buffer) {
  struct {
    float buffer;
    float operator()(const NotePart& p) const { return heard(p.at, p.length, buffer); }
    float operator()(const NoisePart& p) const { return heard(p.at, p.length, buffer); }
    float operator()(const WhirrPart& p) const { return heard(p.at, p.length, buffer); }
    float operator()(const JinglePart& p) const {
      float sum = 0, at = p.at;
      // Each note counts as two voices, hence the factor 2. All but the last ring for kRing steps;
      // the last is held for kHeld.
      for (std::size_t k = 0; k < p.notes.size(); ++k, at += p.step)
        sum += 2 * heard(at, k + 1 == p.notes.size() ? JinglePart::kHeld : p.step * JinglePart::kRing, buffer);
      return sum;
    }
  } voices{buffer};
  return std::visit(voices, part);
}

}  // namespace

float SoundRecipe::seconds() const {
  // A given length wins even when parts run past it; otherwise the sound ends with the part that
  // ends last.
  if (length > 0) return length;
  float end = 0;
  for (const SoundPart& p : parts) end = std::max(end, endOf(p));
  return end;
}

// Overlapping parts add up here though they do not lengthen the sound: ten 1 s notes all starting
// at 0 give 1 s of sound but 10 s of voices.
float SoundRecipe::voiceSeconds() const {
  const float buffer = seconds();
  float sum = 0;
  for (const SoundPart& p : parts) sum += voicesOf(p, buffer);
  return sum;
}

bool parseSoundRecipe(std::string_view file, std::string_view text, SoundRecipe& out, std::string& why) {
  json j;
  if (!parseJsonText(text, j, why)) {
    why = std::string(file) + ": " + why;
    return false;
  }
  // Filled apart from out, so a failed parse leaves the caller's recipe as it was.
  SoundRecipe s;
  try {
    // Only RecipeError is caught, so the readers check a value's JSON type before they convert it.
    read(j, s);
  } catch (const RecipeError& e) {
    // The message runs file, line, path, fault, as in "horn.json:7: peak: expected a number". An
    // empty path stands for the document as a whole.
    why = std::string(file) + ":" + std::to_string(jsonLines(text, {e.path}).front()) + ": " +
          (e.path.empty() ? "the file" : e.path) + ": " + e.what;
    return false;
  }
  out = std::move(s);
  return true;
}

}  // namespace dtd
