#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/objects/Component.h"
#include "runtime/base/Random.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// One live particle, in world units.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  std::uint32_t tone = 0;  ///< its colour's place in the emitter's palette
};

/// A particle emitter: while it plays it emits bursts and a steady rate into a fixed pool, and every frame it moves
/// its particles; a drawer shows them as discs (or its art) at its sorting order.
struct ParticleSystem final : Component {
  int sortingOrder = 0;
  bool playOnAwake = false;
  float duration = 1;  ///< seconds it emits after play, when it does not loop
  bool loop = false;
  int burst = 0;           ///< particles emitted at once by each play
  float rate = 0;          ///< particles emitted per second while it plays
  float lifetime = 1;      ///< seconds each particle lives
  float speed = 2;         ///< the fastest launch speed in world units a second; each particle gets half to all of it
  float direction = 90;    ///< launch direction in degrees, counter-clockwise from +x (90 is up)
  float spread = 60;       ///< width of the launch cone in degrees
  float gravity = 0;       ///< downward pull in world units a second squared
  float startSize = 0.2f;  ///< diameter in world units when born
  float endSize = 0.05f;   ///< diameter in world units when it dies
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// Confetti: when given, the particles take its colours in turn and fade only in alpha, from startColor's to
  /// endColor's.
  std::vector<Color> palette;
  std::string art;         ///< art id drawn for each particle; empty draws discs
  int maxParticles = 64;   ///< the pool: emission beyond it is dropped

  static constexpr std::string_view kType = "ParticleSystem";
  std::string_view typeName() const override { return kType; }
  void awake() override;
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void update() override;

  /// The live particles, oldest first until some die.
  std::span<const Particle> particles() const { return {pool_.data(), alive_}; }
  /// Colour of a particle at its age.
  Color colorOf(const Particle& p) const;
  /// Diameter of a particle at its age, in world units.
  float sizeOf(const Particle& p) const;
  /// Feeds the emission state, the live particles and the emitter's own random sequence.
  void hashState(StateHash& h) const override;

 private:
  void ensurePool();
  void emit(int count);

  bool playing_ = false;
  std::uint32_t emitted_ = 0;  // particles emitted so far: the next one's palette colour
  float elapsed_ = 0;
  int pendingBurst_ = 0;
  float rateCarry_ = 0;  // emission owed from earlier frames, below one particle
  std::vector<Particle> pool_;
  std::size_t alive_ = 0;
  Random random_;
};

}  // namespace dtd
