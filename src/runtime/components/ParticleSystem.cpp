/*
 * Simulates an emitter whose live particles fill the first alive_ slots of the pool. play() only
 * sets up the emission state; update() then moves the living, releases the pending burst and adds
 * the steady rate. Particles already out keep moving after emission ends.
 */
#include "runtime/components/ParticleSystem.h"

#include <algorithm>

#include "runtime/base/Fnv1a.h"
#include "runtime/objects/Object.h"
#include "runtime/base/PortableMath.h"
#include "runtime/objects/RuntimeCore.h"
#include "runtime/objects/StateHash.h"

namespace dtd {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A lifetime of zero or less counts as fully aged, which also avoids the division by zero.
float lifeShare(const Particle& p) { return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void ParticleSystem::awake() {
  // each emitter draws from its own sequence, seeded by its name, so the game's random numbers stay untouched
  random_.reseed(Fnv1a::of(object().name()));
  ensurePool();
  if (playOnAwake) play();
}

void ParticleSystem::ensurePool() {
  const auto n = static_cast<std::size_t>(std::max(0, maxParticles));
  if (pool_.size() == n) return;
  pool_.resize(n);
  // Shrinking the pool drops the live particles beyond its new end, so alive_ must follow.
  alive_ = std::min(alive_, n);
}

void ParticleSystem::play() {
  ensurePool();
  playing_ = true;
  elapsed_ = 0;
  pendingBurst_ = burst;
  rateCarry_ = 0;
  core().traceEvent("particles ", object().name(), " play");
}

void ParticleSystem::stop() {
  playing_ = false;
  pendingBurst_ = 0;
  core().traceEvent("particles ", object().name(), " stop");
}

void ParticleSystem::emit(int count) {
  const Vec3 origin = object().worldPosition();
  for (int k = 0; k < count && alive_ < pool_.size(); ++k) {
    // Each particle draws its angle first and its speed second; swapping the draws would change
    // the whole sequence. Direction 90 with spread 60 launches between 60 and 120 degrees.
    const float degrees = direction + random_.range(-spread / 2, spread / 2);
    const float v = speed * random_.range(0.5f, 1.0f);
    const portable::SinCos turn = portable::sinCosDegrees(degrees);
    // The counter advances only while there is a palette, and play() does not reset it, so colours
    // continue from one burst to the next.
    const auto tone = palette.empty() ? 0u : static_cast<std::uint32_t>(emitted_++ % palette.size());
    pool_[alive_++] = {{origin.x, origin.y}, {v * turn.cos, v * turn.sin}, 0, lifetime, tone};
  }
}

void ParticleSystem::hashState(StateHash& h) const {
  h.boolean(playing_);
  h.f32(elapsed_);
  h.i64(pendingBurst_);
  h.f32(rateCarry_);
  h.u64(pool_.size());
  h.u64(random_.state());
  h.u64(emitted_);
  for (const Particle& p : particles()) {
    feed(h, p.position);
    feed(h, p.velocity);
    h.f32(p.age);
    h.f32(p.lifetime);
    h.u64(p.tone);
  }
}

void ParticleSystem::update() {
  const auto dt = static_cast<float>(core().frameDuration());
  for (std::size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--alive_];  // careful: the last one moves into this slot, and the loop comes back to it
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    ++i;
  }
  // Emission follows the move loop, so new particles keep age 0 and their launch point until the
  // next update.
  if (pendingBurst_ > 0) {
    emit(pendingBurst_);
    pendingBurst_ = 0;
  }
  if (!playing_) return;
  if (rate > 0) {
    rateCarry_ += rate * dt;
    // Whole particles go out and the fraction carries over: an owed 1.5 emits one and keeps 0.5.
    // What a full pool drops is not owed again.
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    emit(n);
  }
  // A looping emitter never counts elapsed_, so it plays until stop().
  if (loop) return;
  elapsed_ += dt;
  if (elapsed_ >= duration) playing_ = false;  // runs out by itself, as an emitter does
}

Color ParticleSystem::colorOf(const Particle& p) const {
  const float t = lifeShare(p);
  if (!palette.empty()) {
    // The second modulo keeps the index in range if the palette has shrunk since the particle was
    // born.
    const Color& c = palette[p.tone % palette.size()];
    return {c.r, c.g, c.b, c.a * lerp(startColor.a, endColor.a, t)};
  }
  return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
          lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::sizeOf(const Particle& p) const { return lerp(startSize, endSize, lifeShare(p)); }

}  // namespace dtd
