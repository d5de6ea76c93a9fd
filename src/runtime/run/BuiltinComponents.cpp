/*
 * Ties the field names used in data to the members of the runtime's own component types, together
 * with the range a number has to lie in. registerBuiltinComponents hands the registry one entry
 * per type, built from member pointers, so no type needs parsing code of its own. from_json does
 * the like for an animation clip, which is a plain value inside a list and not a component. The
 * quoted names are what data must spell: changing one breaks existing data, while renaming the C++
 * member does not.
 */
#include "runtime/run/BuiltinComponents.h"

#include "runtime/base/Quote.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/components/Label.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/scene/SceneLimits.h"
#include "runtime/run/SoundSource.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/SpriteAnimator.h"
#include "runtime/components/UiImage.h"
#include "runtime/components/UiRect.h"

namespace dtd {
namespace {

// Far above any clip's rate, low enough that the frame number stays an exact integer for hours of play.
constexpr double kMostFramesPerSecond = 1000;
// Far above any emitter's rate; an emitter never sends more than its pool anyway.
constexpr double kMostParticlesPerSecond = 1e6;

// Zero lies inside the range, so a size may be nothing but never negative.
const FieldRange kSize = FieldRange::atLeast(0);

}  // namespace

// nlohmann's json finds this overload by argument-dependent lookup, so it has to stay out of the
// unnamed namespace above. A key that is absent leaves its member as c had it, and an empty object
// changes nothing. An unknown key throws, so a misspelt "rates" cannot pass unnoticed and leave
// rate at its default; c may be partly filled by then.
void from_json(const nlohmann::json& j, AnimClip& c) {
  if (!j.is_object()) throw std::invalid_argument("expected a clip object");
  for (const auto& [key, value] : j.items()) {
    if (key == "name") c.name = readString(value);
    else if (key == "frames") readValue(value, c.frames);
    else if (key == "rate") c.rate = readFloat(value, FieldRange::between(0, kMostFramesPerSecond));
    else if (key == "loop") c.loop = readBool(value);
    else throw std::invalid_argument("unknown clip key " + quote(key));
  }
}

void registerBuiltinComponents(ComponentRegistry& r) {
  r.add<Sprite>()
      .field("art", &Sprite::art)
      .field("tint", &Sprite::tint)
      .field("sortingOrder", &Sprite::sortingOrder)
      .field("size", &Sprite::size, kSize)
      .field("tiled", &Sprite::tiled)
      .field("pivot", &Sprite::pivot)
      .field("textureOffset", &Sprite::textureOffset);
  r.add<SpriteAnimator>()
      .field("clips", &SpriteAnimator::clips)
      .field("clip", &SpriteAnimator::clip)
      .field("playing", &SpriteAnimator::playing);
  r.add<Button>().field("tappable", &Button::tappable).field("onTap", &Button::onTap);
  r.add<BoxCollider>()
      .field("size", &BoxCollider::size, kSize)
      .field("offset", &BoxCollider::offset)
      .field("trigger", &BoxCollider::trigger);
  r.add<SoundSource>()
      .field("clip", &SoundSource::clip)
      .field("loop", &SoundSource::loop)
      .field("playOnAwake", &SoundSource::playOnAwake)
      .field("volume", &SoundSource::volume, FieldRange::between(0, 1));
  // burst and maxParticles share an upper bound but are ranged apart: where kParticles allows 50,
  // a burst of 50 beside a maxParticles of 10 is accepted field by field.
  r.add<ParticleSystem>()
      .field("sortingOrder", &ParticleSystem::sortingOrder)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("duration", &ParticleSystem::duration, FieldRange::atLeast(0))
      .field("loop", &ParticleSystem::loop)
      .field("burst", &ParticleSystem::burst, FieldRange::between(0, SceneLimits::kParticles))
      .field("rate", &ParticleSystem::rate, FieldRange::between(0, kMostParticlesPerSecond))
      .field("lifetime", &ParticleSystem::lifetime, FieldRange::atLeast(0))
      .field("speed", &ParticleSystem::speed)
      .field("direction", &ParticleSystem::direction)
      .field("spread", &ParticleSystem::spread)
      .field("gravity", &ParticleSystem::gravity)
      .field("startSize", &ParticleSystem::startSize, kSize)
      .field("endSize", &ParticleSystem::endSize, kSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("palette", &ParticleSystem::palette)
      .field("art", &ParticleSystem::art)
      .field("maxParticles", &ParticleSystem::maxParticles, FieldRange::between(0, SceneLimits::kParticles));
  // The bound is above and not atLeast, so zero is out of range here, unlike the sizes that use
  // kSize.
  r.add<Camera>()
      .field("orthographicSize", &Camera::orthographicSize, FieldRange::above(0))
      .field("background", &Camera::background);
  r.add<UiRect>()
      .field("center", &UiRect::center)
      .field("size", &UiRect::size, kSize)
      .field("hitSize", &UiRect::hitSize, kSize);
  r.add<UiImage>()
      .field("art", &UiImage::art)
      .field("tint", &UiImage::tint)
      .field("shown", &UiImage::shown)
      .field("fillAmount", &UiImage::fillAmount, FieldRange::between(0, 1));
  r.add<Label>()
      .field("text", &Label::text)
      .field("size", &Label::size, kSize)
      .field("color", &Label::color)
      .field("sortingOrder", &Label::sortingOrder)
      .field("display", &Label::display);
}


}  // namespace dtd
