#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/components/Camera.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/SpriteAnimator.h"
#include "scenes/WatchedHarness.h"

namespace dtd::test {
namespace {

// Each scene's celebration rises from behind what the scene made: the confetti starts hidden behind the dish,
// drawn under it, every piece of it goes up, and a good part of it comes into view above it.
TEST(Celebration, ConfettiRisesFromBehindTheDish) {
  struct Case {
    int scene;
    const char* confetti;
    const char* dish;
  };
  const Case cases[] = {{1, "pr3", "mixer"}, {2, "star2", "press"}, {3, "star2", "belt"}, {5, "star2", "tub"}};
  for (const Case& c : cases) {
    WatchedHarness w;
    w.boot(c.scene);
    const std::string played = std::string("particles ") + c.confetti + " play";
    int frames = 0, behind = 0, inside = 0, fell = 0, fewest = 1000, mostAbove = 0;
    w.afterFrame = [&] {
      const double at = w.timeOf(played);
      if (at < 0 || w.rt->time() > at + 1.2) return;
      const Object& emitter = w.obj(c.confetti);
      const ParticleSystem& ps = emitter.need<ParticleSystem>();
      const Sprite& dish = w.obj(c.dish).need<Sprite>();
      // the dish as drawn, in whichever frame of its animation shows
      const auto* anim = w.obj(c.dish).get<SpriteAnimator>();
      const std::string* frame = anim ? anim->currentFrame() : nullptr;
      const std::string& art = frame ? *frame : dish.art;
      const auto& all = w.drawn.commands();
      const auto d = std::find_if(all.begin(), all.end(), [&](const DrawCommand& k) { return k.text == art; });
      if (d == all.end()) return;
      ++frames;
      behind += ps.sortingOrder < dish.sortingOrder;
      const Camera& cam = *w.rt->mainCamera();
      const Vec2 from = cam.worldToScreen(emitter.worldPosition());
      inside += std::abs(from.x - d->center.x) < d->size.x / 2 && std::abs(from.y - d->center.y) < d->size.y / 2;
      const float top = d->center.y - d->size.y / 2;
      const bool rising = w.rt->time() <= at + 0.5;  // before the slowest pieces fall back behind the dish
      int above = 0;
      for (const Particle& p : ps.particles()) {
        fell += rising && p.position.y < emitter.worldPosition().y;
        above += cam.worldToScreen({p.position.x, p.position.y, 0}).y < top;
      }
      if (w.rt->time() > at + 0.05) fewest = std::min(fewest, static_cast<int>(ps.particles().size()));
      mostAbove = std::max(mostAbove, above);
    };
    const std::string script = autoplayScript(c.scene);
    ASSERT_EQ(w.play(script.substr(0, script.find("tap next"))), "") << c.scene;
    EXPECT_GT(frames, 60) << c.scene;
    EXPECT_EQ(behind, frames) << c.confetti << " is drawn behind " << c.dish;
    EXPECT_EQ(inside, frames) << c.confetti << " starts inside " << c.dish;
    EXPECT_EQ(fell, 0) << c.confetti << " goes up, none of it down";
    EXPECT_GT(fewest, 40) << c.confetti;
    EXPECT_GT(mostAbove * 3, 70) << c.confetti << " comes into view above " << c.dish;
  }
}

}  // namespace
}  // namespace dtd::test
