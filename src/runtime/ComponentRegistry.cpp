/*
 * Turns scene JSON into component fields. The from_json overloads convert the project's own value
 * types, and registerBuiltinComponents ties each JSON field name to a member whose type selects
 * the conversion. Malformed values are refused by exceptions instead of being replaced by
 * defaults. The overloads must stay in the namespace of their types, outside the anonymous one,
 * because the JSON library finds them by argument-dependent lookup.
 */
#include "runtime/ComponentRegistry.h"

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Label.h"
#include "runtime/ParticleSystem.h"
#include "runtime/SoundSource.h"
#include "runtime/Sprite.h"
#include "runtime/UiImage.h"
#include "runtime/UiRect.h"

namespace dtd {
namespace {

// Reads an optional trailing element: for [1, 2] as a Vec3, index 2 is past the end and z becomes
// the fallback 0.
float channel(const nlohmann::json& j, std::size_t i, float fallback) {
  return i < j.size() ? j.at(i).get<float>() : fallback;
}

// Both bounds are inclusive. Callers check here first, so their plain indexing that follows stays
// within the array.
void requireArray(const nlohmann::json& j, std::size_t lo, std::size_t hi, const char* what) {
  if (!j.is_array() || j.size() < lo || j.size() > hi)
    throw std::invalid_argument(std::string("expected ") + what);
}

}  // namespace

void from_json(const nlohmann::json& j, Vec2& v) {
  requireArray(j, 2, 2, "[x, y]");
  v = {j[0].get<float>(), j[1].get<float>()};
}

void from_json(const nlohmann::json& j, Vec3& v) {
  requireArray(j, 2, 3, "[x, y] or [x, y, z]");
  v = {j[0].get<float>(), j[1].get<float>(), channel(j, 2, 0)};
}

// Accepts a hex string or an array. Array channels are taken as they stand, with 1 as full
// strength, and are not divided by 255.
void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    // "#rrggbb" or "#rrggbbaa", as art tools write colours
    const std::string s = j.get<std::string>();
    // The length is tested before s[0] is read, and the digit test matters because std::stoi would
    // otherwise accept a sign or leading space.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      throw std::invalid_argument("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // Takes two hex digits at the given position: "#ff8000" gives 255, 128 and 0, so red 1, green
    // about 0.502 and blue 0, with alpha 1 since there are only seven characters.
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return;
  }
  requireArray(j, 3, 4, "[r, g, b] or [r, g, b, a]");
  c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), channel(j, 3, 1)};
}

void from_json(const nlohmann::json& j, Binding& b) {
  if (!j.is_object()) throw std::invalid_argument("expected {\"object\": ..., \"step\": ...}");
  // Unknown keys are errors, so a misspelt "arg" is reported instead of being silently ignored.
  for (const auto& [key, value] : j.items())
    if (key != "object" && key != "step" && key != "arg") throw std::invalid_argument("unknown binding key " + key);
  // Object and step are required: at() throws when the key is missing.
  b.object = j.at("object").get<std::string>();
  b.step = j.at("step").get<std::string>();
  // Without the key b.arg is left untouched, which keeps "no argument" distinct from an argument
  // of 0.
  if (j.contains("arg")) b.arg = j.at("arg").get<int>();
}

// Every key is optional; a missing one leaves that member of the clip as it was.
void from_json(const nlohmann::json& j, AnimClip& c) {
  if (!j.is_object()) throw std::invalid_argument("expected a clip object");
  for (const auto& [key, value] : j.items()) {
    if (key == "name") c.name = value.get<std::string>();
    else if (key == "frames") c.frames = value.get<std::vector<std::string>>();
    else if (key == "rate") c.rate = value.get<float>();
    else if (key == "loop") c.loop = value.get<bool>();
    else throw std::invalid_argument("unknown clip key " + key);
  }
}

// An ease may be given by number or by name. A number is checked against kEaseCount before the
// cast, so it cannot yield a value outside the enum's list; any other JSON type fails in the
// string conversion.
void from_json(const nlohmann::json& j, EaseKind& e) {
  if (j.is_number_integer()) {
    const int i = j.get<int>();
    if (i < 0 || i >= kEaseCount) throw std::invalid_argument("ease number out of range");
    e = static_cast<EaseKind>(i);
    return;
  }
  if (!easeFromName(j.get<std::string>().c_str(), e)) throw std::invalid_argument("unknown ease");
}

// Only these exact spellings are accepted, including the capital P in pingPong.
void from_json(const nlohmann::json& j, LoopKind& l) {
  const std::string s = j.get<std::string>();
  if (s == "none") l = LoopKind::none;
  else if (s == "loop") l = LoopKind::loop;
  else if (s == "pingPong") l = LoopKind::pingPong;
  else throw std::invalid_argument("expected none, loop or pingPong");
}

// The strings are the keys scene data uses, so renaming one breaks existing scenes even if the
// member keeps its name. A new value type among these members needs a conversion the JSON library
// can find, like those above.
void registerBuiltinComponents(ComponentRegistry& r) {
  r.add<Sprite>()
      .field("art", &Sprite::art)
      .field("tint", &Sprite::tint)
      .field("sortingOrder", &Sprite::sortingOrder)
      .field("size", &Sprite::size)
      .field("tiled", &Sprite::tiled)
      .field("pivot", &Sprite::pivot)
      .field("textureOffset", &Sprite::textureOffset);
  r.add<SpriteAnimator>()
      .field("clips", &SpriteAnimator::clips)
      .field("clip", &SpriteAnimator::clip)
      .field("playing", &SpriteAnimator::playing);
  r.add<Button>().field("tappable", &Button::tappable).field("onTap", &Button::onTap);
  r.add<BoxCollider>()
      .field("size", &BoxCollider::size)
      .field("offset", &BoxCollider::offset)
      .field("trigger", &BoxCollider::trigger);
  r.add<SoundSource>()
      .field("clip", &SoundSource::clip)
      .field("loop", &SoundSource::loop)
      .field("playOnAwake", &SoundSource::playOnAwake)
      .field("volume", &SoundSource::volume);
  r.add<ParticleSystem>()
      .field("sortingOrder", &ParticleSystem::sortingOrder)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("burst", &ParticleSystem::burst)
      .field("rate", &ParticleSystem::rate)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("direction", &ParticleSystem::direction)
      .field("spread", &ParticleSystem::spread)
      .field("gravity", &ParticleSystem::gravity)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("art", &ParticleSystem::art)
      .field("maxParticles", &ParticleSystem::maxParticles);
  r.add<Camera>()
      .field("orthographicSize", &Camera::orthographicSize)
      .field("background", &Camera::background);
  r.add<UiRect>().field("center", &UiRect::center).field("size", &UiRect::size);
  r.add<UiImage>()
      .field("art", &UiImage::art)
      .field("tint", &UiImage::tint)
      .field("shown", &UiImage::shown)
      .field("fillAmount", &UiImage::fillAmount);
  r.add<Label>()
      .field("text", &Label::text)
      .field("size", &Label::size)
      .field("color", &Label::color)
      .field("sortingOrder", &Label::sortingOrder);
}

}  // namespace dtd
