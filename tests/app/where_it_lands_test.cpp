// What is poured, pressed or dropped is drawn where it lands: each scene's autoplay is driven through the real
// frame loop and the drawn boxes of the pourer and its target are compared after every frame.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene4/scene4.h"

namespace dtd::test {
namespace {

struct Box {
  float left, right, bottom, top;
  bool contains(Vec2 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
  float midX() const { return (left + right) / 2; }
};

const Sprite& spriteOf(const Object& o) { return *o.get<Sprite>(); }
bool shown(const Object& o) { return spriteOf(o).tint.a > 0; }

// A point of the drawn sprite, given as shares of its size from its bottom-left corner, in world space.
Vec2 spritePoint(const Object& o, float shareX, float shareY) {
  const Sprite& s = spriteOf(o);
  return o.localToWorld({(shareX - s.pivot.x) * s.size.x, (shareY - s.pivot.y) * s.size.y});
}

// The world box of an unrotated sprite as it is drawn.
Box spriteBox(const Object& o) {
  const Vec2 a = spritePoint(o, 0, 0), b = spritePoint(o, 1, 1);
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Plays a build index's own autoplay to its end, calling check after every game frame of that scene.
void playChecking(Harness& h, int index, const std::function<void()>& check) {
  h.boot(index);
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse(autoplayScript(index), script, why)) << why;
  FrameDriver driver(*h.rt, h.ads.get(), h.host(), {});
  driver.start(std::move(script));
  while (driver.tick() == FrameDriver::Progress::Running)
    if (h.rt->buildIndex() == index) check();
  EXPECT_EQ(driver.failure(), "");
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

// Runs act in the frames in which a trace line of this text was written.
class OnLine {
 public:
  OnLine(const Harness& h, std::string text) : h_(h), text_(std::move(text)) {}
  void operator()(const std::function<void()>& act) {
    const int n = h_.count(text_);
    if (n > seen_) act();
    seen_ = n;
  }
  int seen() const { return seen_; }

 private:
  const Harness& h_;
  std::string text_;
  int seen_ = 0;
};

TEST(WhereItLands, MixingBowlFillsAsItIsPouredAndTurnsToDough) {
  Harness h(DTD_ASSET_DIR "/scenes");
  // The rim of the mixer's bowl, as the mixer's art places it: centre (262, 230), half width 196 of 520 × 640.
  float rimLeft = 0, rimRight = 0, rimY = 0;
  int landed = 0, outside = 0;
  OnLine pourEnds(h, "step scene1.step3"), sugarEnds(h, "step scene1.step8"), mixed(h, "step scene1.next");
  OnLine flourUp(h, "step scene1.step4"), sugarUp(h, "step scene1.step9");
  OnLine egg1Gone(h, "step scene1.step15"), egg2Gone(h, "step scene1.step20");
  double restingUntil = -1;
  const Object* resting = nullptr;
  int restingFrames = 0;
  playChecking(h, 1, [&] {
    const Object& mixer = h.obj("mixer");
    rimLeft = spritePoint(mixer, (262.f - 196) / 520, 0).x;
    rimRight = spritePoint(mixer, (262.f + 196) / 520, 0).x;
    rimY = spritePoint(mixer, 0, 1 - 230.f / 640).y;
    // Every grain that reaches the rim's height falls inside the rim.
    for (const char* stream : {"flourP", "sugarP"})
      for (const Particle& p : h.obj(stream).get<ParticleSystem>()->particles())
        if (p.position.y < rimY && p.position.y > rimY - 0.3f) {
          ++landed;
          outside += p.position.x < rimLeft || p.position.x > rimRight;
        }
    const auto inBowl = [&](const char* name) {
      const Box b = spriteBox(h.obj(name));
      EXPECT_GT(b.left, rimLeft) << name;
      EXPECT_LT(b.right, rimRight) << name;
      EXPECT_GT(b.top, rimY) << name << " shows above the rim";
    };
    pourEnds([&] {
      EXPECT_FLOAT_EQ(h.obj("bowlFlour").localScale().y, 1) << "the flour heap is full when the pouring stops";
      inBowl("bowlFlour");
    });
    sugarEnds([&] {
      EXPECT_FLOAT_EQ(h.obj("bowlSugar").localScale().y, 1);
      inBowl("bowlSugar");
    });
    egg1Gone([&] {
      EXPECT_FLOAT_EQ(h.obj("bowlEgg1").localScale().y, 1) << "the first egg is in the bowl when its shell goes";
      inBowl("bowlEgg1");
    });
    egg2Gone([&] {
      EXPECT_FLOAT_EQ(h.obj("bowlEgg2").localScale().y, 1);
      inBowl("bowlEgg2");
    });
    mixed([&] {
      for (const char* poured : {"bowlFlour", "bowlSugar", "bowlEgg1", "bowlEgg2"})
        EXPECT_FLOAT_EQ(h.obj(poured).localScale().y, 0) << poured << " is mixed in";
      EXPECT_FLOAT_EQ(h.obj("bowlDough").localScale().y, 1);
      inBowl("bowlDough");
    });
    // An emptied bag stands on the shelf for the second before it leaves.
    flourUp([&] { resting = &h.obj("flour"), restingUntil = h.rt->time() + 1; });
    sugarUp([&] { resting = &h.obj("sugar1"), restingUntil = h.rt->time() + 1; });
    if (resting && h.rt->time() < restingUntil - 1e-6) {
      const Box shelf = spriteBox(h.obj("shelf")), bag = spriteBox(*resting);
      EXPECT_NEAR(bag.bottom, shelf.top, 0.1) << resting->name() << " at " << h.rt->time();
      EXPECT_GT(bag.midX(), shelf.left);
      EXPECT_LT(bag.midX(), shelf.right);
      ++restingFrames;
    }
  });
  EXPECT_EQ(mixed.seen(), 1);
  EXPECT_GT(landed, 100);
  EXPECT_EQ(outside, 0) << "of " << landed << " grains at the rim";
  EXPECT_EQ(restingFrames, 2 * 60);
}

TEST(WhereItLands, PressComesDownOntoEachPiece) {
  Harness h(DTD_ASSET_DIR "/scenes");
  OnLine pressed(h, "step scene2.step24");
  int piece = 0;
  playChecking(h, 2, [&] {
    pressed([&] {
      ++piece;
      const Box head = spriteBox(h.obj("pressHead"));
      const Box dough = spriteBox(h.obj("pb" + std::to_string(piece)));
      const float doughMid = (dough.bottom + dough.top) / 2;
      EXPECT_LT(head.bottom, dough.top) << "piece " << piece << ": the press stops short of it";
      EXPECT_GT(head.bottom, doughMid) << "piece " << piece << ": the press goes through it";
      EXPECT_GT(dough.midX(), head.left);
      EXPECT_LT(dough.midX(), head.right);
    });
  });
  EXPECT_EQ(piece, 4);
}

TEST(WhereItLands, SauceEndsOnThePizzaAndCheeseFallsOnlyWhileThePizzaIsUnder) {
  Harness h(DTD_ASSET_DIR "/scenes");
  int sauceFrames = 0, cheeseFrames = 0;
  playChecking(h, 4, [&] {
    const int counter = h.obj("GameController").get<scene4>()->counter;
    if (counter < 1 || counter > 4) return;
    const Object& pizza = h.obj("p" + std::to_string(counter));
    const Box target = spriteBox(pizza);
    // The stream leaves the can's lip at x 75 of its 220 and runs to the bottom edge.
    if (const Object& can = h.obj("kan1"); shown(can)) {
      ++sauceFrames;
      const Vec2 end = spritePoint(can, 75.f / 220, 0);
      EXPECT_TRUE(target.contains(end)) << "sauce ends at " << end.x << ", " << end.y << " at " << h.rt->time();
    }
    const Object& grating = h.obj("an1");
    if (shown(grating)) {
      ++cheeseFrames;
      const Vec2 end = spritePoint(grating, 0.5f, 0);
      EXPECT_TRUE(target.contains(end)) << "cheese falls to " << end.x << ", " << end.y << " at " << h.rt->time();
    }
  });
  EXPECT_GT(sauceFrames, 4 * 60) << "the can pours about a second a pizza";
  EXPECT_GT(cheeseFrames, 4 * 60);
}

struct Bowl {
  int index;
  const char* bowl;
  const char* hopper;
  const char* tipped;  // the step that runs when the bowl has tipped over
};

std::string bowlName(const ::testing::TestParamInfo<Bowl>& b) {
  return std::string(b.param.bowl) + "_scene" + std::to_string(b.param.index);
}

class BowlIntoHopper : public ::testing::TestWithParam<Bowl> {};

TEST_P(BowlIntoHopper, MouthIsOverTheHopperWhenTipped) {
  const Bowl& b = GetParam();
  Harness h(DTD_ASSET_DIR "/scenes");
  OnLine tipped(h, b.tipped);
  playChecking(h, b.index, [&] {
    tipped([&] {
      const Object& bowl = h.obj(b.bowl);
      const Box hopper = spriteBox(h.obj(b.hopper));
      // The bowl's mouth is the top edge of its sprite; its lower end is the lip the pieces leave by.
      const Vec2 left = spritePoint(bowl, 0, 1), right = spritePoint(bowl, 1, 1);
      const Vec2 mid{(left.x + right.x) / 2, (left.y + right.y) / 2};
      const Vec2 lip = left.y < right.y ? left : right;
      EXPECT_TRUE(hopper.contains(mid)) << b.bowl << " mouth at " << mid.x << ", " << mid.y;
      EXPECT_TRUE(hopper.contains(lip)) << b.bowl << " lip at " << lip.x << ", " << lip.y;
    });
  });
  EXPECT_EQ(tipped.seen(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BowlIntoHopper,
                         ::testing::Values(Bowl{6, "bowl1", "hopper1", "step scene6.step3"},
                                           Bowl{6, "bowl2", "hopper1", "step scene6.step9"},
                                           Bowl{6, "bowl3", "hopper2", "step scene6.step16"},
                                           Bowl{11, "bowl1", "hopper1", "step scene61.step3"},
                                           Bowl{11, "bowl4", "hopper2", "step scene61.step16"}),
                         bowlName);

}  // namespace
}  // namespace dtd::test
