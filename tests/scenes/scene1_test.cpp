#include <algorithm>
#include <cmath>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/components/ParticleSystem.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

using Scene1 = SceneTest<1, WatchedHarness>;

TEST_F(Scene1, AutoplayFillsTheMixerAndOpensScene2) {
  // Up to the Next button: after its tap the next scene replaces this one.
  ASSERT_EQ(playToNext(), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"Flour Drag ", "flour debug", "Sugar Drag ", "Sugar debug", "Egg 1 Drag ",
                                              "ehh 1 debug", "Egg 2 Drag ", "egg 2 debug"}));
  // Tip, pour, righting, leaving; eggs hidden a second after acceptance; the mixer 1.1 s, then 8 s to Next.
  EXPECT_NEAR(h.gap("flour debug", "step scene1.step2"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step2", "step scene1.step3"), 3.2, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step3", "step scene1.step4"), 0.6, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step4", "step scene1.sugarTrue"), 1.7, 1e-6);
  EXPECT_NEAR(h.gap("Sugar debug", "step scene1.step10"), 6.6, 1e-6);
  EXPECT_NEAR(h.gap("ehh 1 debug", "step scene1.step15"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("egg 2 debug", "step scene1.step20"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.machineBtn", "step scene1.step21"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene1.step21", "step scene1.next"), 8.0, 1e-6);
  EXPECT_LT(h.timeOf("sound goodsound"), h.timeOf("particles pr3 play") + 1e-9);
  const GameManager& g = h.game();
  EXPECT_FALSE(g.p1 || g.p2 || g.p3 || g.p4) << "every acceptance clears its flag";
  EXPECT_EQ(h.obj("egg1").need<Sprite>().tint.a, 0.0f);
  EXPECT_EQ(h.count("sound eggsound"), 2);
  ASSERT_EQ(playFromNext(), "");
  EXPECT_GT(h.timeOf("load 2"), h.timeOf("step scene1.next"));
}

TEST_F(Scene1, NextCannotBeTappedBeforeItIsPresented) {
  ASSERT_EQ(h.play("wait 1\ntap next\nwait 1"), "");
  EXPECT_EQ(h.count("step scene1.play"), 0);
  EXPECT_EQ(h.rt->buildIndex(), 1);
  // `timeOf` gives a negative time for a line that is not in the log, so this says the load did
  // not happen.
  EXPECT_LT(h.timeOf("load 2"), 0);
}

TEST_F(Scene1, ButtonsActOnlyWhileTheirArrowShows) {
  // Sugar and mixer are tapped before their turn and must do nothing. The flour is tapped twice,
  // and the second tap must be lost because the first one makes the button untappable.
  ASSERT_EQ(h.play("wait 0.2\ntap sugarT\ntap machine\ntap flourT\ntap flourT\nwait 1"), "");
  EXPECT_EQ(h.count("step scene1.sugarT"), 0);
  EXPECT_EQ(h.count("step scene1.machineBtn"), 0);
  EXPECT_EQ(h.count("step scene1.flourT"), 1);
  EXPECT_FALSE(h.obj("flourT").need<Button>().tappable);
  EXPECT_TRUE(h.game().p1);
}

TEST_F(Scene1, FlourLetGoOutsideGoesHomeThenIsAcceptedInside) {
  ASSERT_EQ(h.play("wait 0.2\ntap flourT\nuntil \"Flour Drag \" 2\n"), "");
  const Vec3 home = h.obj("flour").worldPosition();
  // The probes stand between the move and `up`, so they record the flour and the arrow while it is
  // still held.
  ASSERT_EQ(h.play("down -2.9 1.15\nmove -2 -2\nprobe flour\nprobe Arrow\nup\nwait 0.1"), "");
  EXPECT_EQ(h.obj("flour").worldPosition(), (Vec3{home.x, home.y, 0}));
  EXPECT_EQ(h.obj("Arrow1").need<Sprite>().tint.a, 1.0f);
  EXPECT_EQ(h.obj("Arrow").need<Sprite>().tint.a, 0.0f);
  // While held it was raised to 520 and "Arrow" stood over the mixer.
  bool sawHeld = false, sawArrow = false;
  for (const Line& l : h.lines) {
    // `rfind(..., 0) == 0` asks whether the line starts with the text, so a probe of "Arrow1" is
    // not taken for one of "Arrow".
    sawHeld = sawHeld || (l.text.rfind("probe flour ", 0) == 0 && l.text.find("order=520") != std::string::npos);
    sawArrow = sawArrow || (l.text.rfind("probe Arrow ", 0) == 0 && l.text.find("pos=(1.6610,") != std::string::npos &&
                            l.text.find("tint=(1.000,1.000,1.000,1.000)") != std::string::npos);
  }
  EXPECT_TRUE(sawHeld);
  EXPECT_TRUE(sawArrow);
  ASSERT_EQ(h.play("drag flour 1 0.8 0.6\n"), "");
  // The snap is a fixed place relative to the flour's parent, so these numbers differ from the
  // point it was dragged to.
  const Vec3 snapped = h.obj("flour").localPosition();
  EXPECT_FLOAT_EQ(snapped.x, -0.0719f);
  EXPECT_FLOAT_EQ(snapped.y, 0.6922f);
  EXPECT_FALSE(h.game().p1);
}

TEST_F(Scene1, SecondEggIsHeldLower) {
  ASSERT_EQ(
      h.play(autoplayBefore("drag egg2") + "down -2.7 -1.85\nmove -2.7 -1.6\nprobe egg2\nup\ntap machine\nwait 0.5"),
      "");
  bool held500 = false;
  for (const Line& l : h.lines)
    held500 = held500 || (l.text.rfind("probe egg2 ", 0) == 0 && l.text.find("order=500") != std::string::npos);
  EXPECT_TRUE(held500);
  EXPECT_EQ(h.count("step scene1.machineBtn"), 0) << "the mixer waits for the second egg";
}

// The mixer's bowl: its rim at world y -0.45 from x 0.68 to 2.64.
constexpr float kRimY = -0.45f, kRimLeft = 0.68f, kRimRight = 2.64f;

// While a container pours (from when it has turned on past its tip until it rights itself) it is drawn mouth
// down, its stream leaves from its mouth and all of it falls inside the bowl's rim.
TEST_F(Scene1, EachContainerPoursMouthDownIntoTheBowl) {
  struct Pour {
    const char* item;
    const char* stream;
    const char* pours;   // the step that starts the stream
    const char* rights;  // the step that turns the container back
    float mouth;         // from the container's middle up to its mouth, in its art
  };
  const Pour pours[] = {{"flour", "flourP", "step2", "step3", (150 - 60) / 200.0f},
                        {"sugar1", "sugarP", "step7", "step8", (130 - 54) / 200.0f}};
  for (const Pour& p : pours) {
    WatchedHarness w;
    w.boot(1);
    float leastTurn = 360, farthestFromMouth = 0;
    int frames = 0, landed = 0, outside = 0;
    w.afterFrame = [&] {
      const double from = w.timeOf(std::string("step scene1.") + p.pours);
      if (from < 0 || w.timeOf(std::string("step scene1.") + p.rights) >= 0) return;
      if (w.rt->time() < from + 0.3 + 1e-9) return;  // it turns on from its tip to mouth down in 0.3 s
      const Object& item = w.obj(p.item);
      const std::vector<DrawCommand> drawn = w.art(item.need<Sprite>().art);
      ASSERT_EQ(drawn.size(), 1u) << p.item;
      leastTurn = std::min(leastTurn, std::fmod(drawn[0].angle + 720, 360.0f));
      const Vec2 mouth = item.localToWorld({0, p.mouth});
      const Vec3 emitter = w.obj(p.stream).worldPosition();
      farthestFromMouth = std::max(farthestFromMouth, std::hypot(emitter.x - mouth.x, emitter.y - mouth.y));
      for (const Particle& d : w.obj(p.stream).need<ParticleSystem>().particles()) {
        if (d.position.y > kRimY) continue;
        ++landed;
        outside += d.position.x <= kRimLeft || d.position.x >= kRimRight;
      }
      ++frames;
    };
    ASSERT_EQ(w.play(autoplayBefore("tap machine")), "") << p.item;
    EXPECT_GT(frames, 150) << p.item << " pours for nearly 3 s";
    EXPECT_GE(leastTurn, 100) << p.item << ": degrees clockwise, its mouth turned down";
    EXPECT_LT(farthestFromMouth, 0.1f) << p.item << ": the stream leaves from the mouth";
    EXPECT_GT(landed, 100) << p.item << ": the stream reaches the bowl";
    EXPECT_EQ(outside, 0) << p.item << ": none of it falls past the rim";
  }
}

// Each egg cracks open on the bowl's rim and its yolk shows in the bowl right under the gap between the two half
// shells, where it fell, as the shells open.
TEST_F(Scene1, EachYolkLandsUnderItsOpenEgg) {
  // the gap between the open shells, from the egg's middle: the shells stand at 24 and 76 of its 100 units
  constexpr float kGapHalf = (76 - 24) / 2.0f / 100;
  struct Egg {
    const char* egg;
    const char* yolk;
  };
  const Egg eggs[] = {{"egg1", "bowlEgg1"}, {"egg2", "bowlEgg2"}};
  WatchedHarness w;
  w.boot(1);
  std::vector<float> offBy(2, -1);
  w.afterFrame = [&] {
    for (std::size_t i = 0; i < 2; ++i) {
      const Object& egg = w.obj(eggs[i].egg);
      const Object& yolk = w.obj(eggs[i].yolk);
      if (offBy[i] >= 0 || yolk.localScale().y <= 0) continue;
      ASSERT_EQ(w.art("egg_open").size(), 1u) << eggs[i].yolk << " shows only once its egg is open";
      offBy[i] = std::abs(yolk.worldPosition().x - egg.worldPosition().x) / egg.need<Sprite>().size.x;
    }
  };
  const std::string script = autoplay();
  ASSERT_EQ(w.play(script.substr(0, script.find("tap machine"))), "");
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_GE(offBy[i], 0) << eggs[i].yolk << " shows as its egg opens";
    EXPECT_LT(offBy[i], kGapHalf) << eggs[i].yolk << ": off the gap's middle, in egg widths";
  }
}

// The bag and the jar empty while they pour, as the heaps grow in the bowl, go back to the shelf empty and stay
// empty once the mixer has mixed the heaps in.
TEST_F(Scene1, TheBagAndTheJarGoBackEmpty) {
  struct Container {
    const char* item;
    const char* full;
    const char* empty;
    const char* pours;
    const char* leaves;
  };
  const Container containers[] = {{"flour", "flour_bag", "flour_bag_empty", "step2", "step4"},
                                  {"sugar1", "sugar_bag", "sugar_jar_empty", "step7", "step9"}};
  // each container's art as its pour starts, half way through it and as it leaves the shelf
  std::vector<std::string> atStart(2), halfWay(2), leaving(2);
  h.afterFrame = [&] {
    if (h.rt->buildIndex() != 1) return;
    for (std::size_t i = 0; i < 2; ++i) {
      const Container& c = containers[i];
      const std::string& art = h.obj(c.item).need<Sprite>().art;
      const double pours = h.timeOf(std::string("step scene1.") + c.pours);
      if (pours < 0) continue;
      if (atStart[i].empty()) atStart[i] = art;
      if (halfWay[i].empty() && h.rt->time() >= pours + 1.6) halfWay[i] = art;
      if (leaving[i].empty() && h.timeOf(std::string("step scene1.") + c.leaves) >= 0) leaving[i] = art;
    }
  };
  ASSERT_EQ(playToNext(), "");
  for (std::size_t i = 0; i < 2; ++i) {
    const Container& c = containers[i];
    EXPECT_EQ(atStart[i], c.full) << c.item << " is full until it pours";
    EXPECT_NE(halfWay[i], c.full) << c.item << " half way through its pour";
    EXPECT_NE(halfWay[i], c.empty) << c.item << " half way through its pour";
    EXPECT_EQ(leaving[i], c.empty) << c.item << " back on the shelf";
    EXPECT_EQ(h.obj(c.item).need<Sprite>().art, c.empty) << c.item << " once the mixer has run";
  }
  EXPECT_EQ(h.obj("bowlFlour").localScale().y, 0) << "the heaps are mixed in";
}

}  // namespace
}  // namespace dtd::test
