/*
 * Checks a particle system inside a running scene: how many particles live, where they fly, how
 * they look over their life and what is logged. A test boots a fresh runtime whose emitter is set
 * up by a few JSON members, advances it by some seconds and then reads the particles through the
 * component. The random generator gets tests of its own, because particles must not disturb the
 * numbers the game draws.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/RuntimeHarness.h"
#include "runtime/components/ParticleSystem.h"

namespace dtd::test {
namespace {

// One emitter at (1, 2) in an otherwise empty scene; fields are given as JSON members.
class ParticlesTest : public ::testing::Test {
 protected:
  // The fields are pasted in after a comma, so they must hold at least one member and no outer
  // braces. Assigning h destroys the previous runtime, so a reference from an earlier boot must
  // not be used after the next one.
  ParticleSystem& boot(const std::string& fields, std::uint64_t seed = 1) {
    h = std::make_unique<RuntimeHarness>();
    h->scenes.add(1, "fx.json",
                  R"({"objects":[{"name":"fx","position":[1,2],"components":[{"type":"ParticleSystem",)" + fields + "}]}]}");
    h->boot(1, seed);
    return *h->obj("fx").get<ParticleSystem>();
  }
  std::unique_ptr<RuntimeHarness> h;
};

TEST_F(ParticlesTest, EmissionFillsAFixedPool) {
  struct Case {
    const char* what;
    std::string fields;
    double seconds;
    std::size_t alive;
  };
  // Where a rate is given, the count is rate times playing time: 30 a second for 1 second and 60 a
  // second for 0.5 second both give 30, with a lifetime of 5 so that none has died.
  const Case cases[] = {
      {"a burst comes out at once", R"("playOnAwake":true,"burst":10)", 1 / 60.0, 10},
      {"the pool caps a burst", R"("playOnAwake":true,"burst":10,"maxParticles":4)", 1 / 60.0, 4},
      {"a rate emits per second while it plays", R"("playOnAwake":true,"loop":true,"rate":30,"lifetime":5)", 1.0, 30},
      {"emission stops with the duration; particles live on",
       R"("playOnAwake":true,"rate":60,"duration":0.5,"lifetime":5)", 1.0, 30},
      {"particles die at the end of their lifetime", R"("playOnAwake":true,"burst":8,"lifetime":0.5)", 0.6, 0},
      {"nothing plays without play", R"("burst":8,"rate":100)", 1.0, 0},
  };
  for (const Case& c : cases) {
    ParticleSystem& ps = boot(c.fields);
    h->run(c.seconds);
    EXPECT_EQ(ps.particles().size(), c.alive) << c.what;
  }
}

TEST_F(ParticlesTest, ParticlesFlyFromTheEmitterAndFall) {
  ParticleSystem& ps = boot(R"("playOnAwake":true,"burst":20,"speed":4,"direction":90,"spread":0,"gravity":10,"lifetime":3)");
  h->run(1 / 60.0);
  for (const Particle& p : ps.particles()) {
    EXPECT_FLOAT_EQ(p.position.x, 1) << "no spread: straight up from the emitter";
    // Still exactly at the emitter while already having speed: a new particle is not moved in the
    // frame that emits it.
    EXPECT_FLOAT_EQ(p.position.y, 2);
    EXPECT_NEAR(p.velocity.x, 0, 1e-5);
    EXPECT_GE(p.velocity.y, 2.0f) << "half to all of the speed";
    EXPECT_LE(p.velocity.y, 4.0f);
  }
  // In one second a gravity of 10 takes the fastest from 4 to about -6, and the lifetime of 3
  // keeps them all alive for the check.
  h->run(1.0);
  for (const Particle& p : ps.particles()) EXPECT_LT(p.velocity.y, 0) << "gravity has turned every one of them";
}

TEST_F(ParticlesTest, SpreadStaysInsideTheCone) {
  ParticleSystem& ps = boot(R"("playOnAwake":true,"burst":64,"speed":1,"direction":0,"spread":90,"lifetime":3)");
  h->run(1 / 60.0);
  ASSERT_EQ(ps.particles().size(), 64u);
  float lowest = 1, highest = -1;
  for (const Particle& p : ps.particles()) {
    const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
    // A spread of 90 is split about the direction, 45 to each side; the small excess allows for
    // rounding in the angle.
    EXPECT_LE(std::abs(angle), 45.0001f);
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
  }
  EXPECT_GT(highest - lowest, 45) << "the cone is used, not a single line";
}

TEST_F(ParticlesTest, SameNameSameParticlesWhateverTheGameSeed) {
  auto run = [this](std::uint64_t seed) {
    ParticleSystem& ps = boot(R"("playOnAwake":true,"burst":16,"spread":360)", seed);
    h->run(0.5);
    std::vector<float> xs;
    for (const Particle& p : ps.particles()) xs.push_back(p.position.x);
    return xs;
  };
  const std::vector<float> a = run(1);
  EXPECT_EQ(a, run(1));
  EXPECT_EQ(a, run(99)) << "particles draw from their own generator, so the game's random numbers stay the same";
}

TEST_F(ParticlesTest, TheGamesRandomSequenceIsUntouched) {
  boot(R"("playOnAwake":true,"loop":true,"rate":120)");
  h->run(1.0);
  // Must be drawn before the second boot, which replaces the runtime. Both boots use seed 1, so
  // particles that took numbers from the game's sequence would show as a different value here.
  const float withParticles = h->rt->random(0, 1);
  boot(R"("rate":120)");
  h->run(1.0);
  EXPECT_EQ(withParticles, h->rt->random(0, 1));
}

TEST_F(ParticlesTest, SizeAndColourGoFromStartToEndOverLife) {
  ParticleSystem& ps = boot(R"("startSize":1,"endSize":0,"startColor":[1,0,0,1],"endColor":[0,0,1,0],"lifetime":2)");
  // Age 1 of a lifetime of 2 is halfway. The second particle, at 5 of 2, would be at 2.5 and is
  // held at 1.
  const Particle half{{0, 0}, {0, 0}, 1, 2};
  EXPECT_FLOAT_EQ(ps.sizeOf(half), 0.5f);
  EXPECT_EQ(ps.colorOf(half), (Color{0.5f, 0, 0.5f, 0.5f}));
  const Particle old{{0, 0}, {0, 0}, 5, 2};
  EXPECT_FLOAT_EQ(ps.sizeOf(old), 0.0f) << "past its life it stays at the end";
}

TEST_F(ParticlesTest, APaletteGivesTheParticlesItsColoursInTurnAndFadesOnlyTheirAlpha) {
  ParticleSystem& ps = boot(
      R"("playOnAwake":true,"burst":7,"lifetime":2,"startColor":[1,1,1,1],"endColor":[0,0,0,0],)"
      R"("palette":["#ff0000","#00ff00","#0000ff"])");
  h->run(1.0);
  ASSERT_EQ(ps.particles().size(), 7u);
  std::vector<Color> seen;
  for (const Particle& p : ps.particles()) {
    Color c = ps.colorOf(p);
    EXPECT_NEAR(c.a, 1 - p.age / p.lifetime, 1e-6) << "only the alpha fades";
    c.a = 1;
    seen.push_back(c);
  }
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  EXPECT_EQ(seen, (std::vector<Color>{red, green, blue, red, green, blue, red}));
  // The first seven are about 1 second into their 2 and still alive, so index 7 is the first of
  // the new burst. Its colour is 7 mod 3 = 1, green, and it has not begun to fade.
  ps.play();
  h->run(1 / 60.0);
  EXPECT_EQ(ps.colorOf(ps.particles()[7]), (Color{0, 1, 0, 1})) << "the next burst goes on where the last stopped";
}

TEST_F(ParticlesTest, PlayAndStopTraceAsBeforeAndRunOut) {
  ParticleSystem& ps = boot(R"("duration":0.5,"rate":10)");
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  h->run(0.25);
  EXPECT_TRUE(ps.isPlaying());
  h->run(0.3);
  EXPECT_FALSE(ps.isPlaying()) << "runs out by itself after its duration";
  ps.play();
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  // Two calls to play but one stop line: it comes from stop(), and running out after the duration
  // logs none.
  EXPECT_EQ(h->count("particles fx play"), 2);
  EXPECT_EQ(h->count("particles fx stop"), 1);
}

}  // namespace
}  // namespace dtd::test
