/*
 * Drives the crane scene, where an arm dips three racks of vegetables into a tub and two buttons
 * then offer the way on. Timing tests read the step lines of a whole play; the others stop the
 * script at a step and look at parents, positions and sorting orders. What must hold on every
 * frame is measured in an afterFrame hook, which gathers counts and extremes while the script
 * runs, and the checks follow once play has returned. Holding links the two: it turns step lines
 * into the rack that the arm has at that frame.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/components/Label.h"
#include "runtime/base/Screen.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene5/CraneArm.h"

namespace dtd::test {
namespace {

// Needs a Sprite on the named object. A higher order is drawn nearer to the viewer.
int order(SceneHarness& h, const std::string& name) { return h.obj(name).need<Sprite>().sortingOrder; }

/// A rack, its second sprite and its four vegetables.
std::vector<std::string> rackGroup(int rack) {
  // Indexed by rack - 1, so rack must be 1 to 3. For rack 2 the group is rack2, rf2 and shimla1 to
  // shimla4.
  const char* pieces[] = {"laal", "shimla", "tomato"};
  std::vector<std::string> g{"rack" + std::to_string(rack), "rf" + std::to_string(rack)};
  for (int n = 1; n <= 4; ++n) g.push_back(pieces[rack - 1] + std::to_string(n));
  return g;
}

// Tests that need a scene of their own, or a changed one, boot a separate harness and leave the
// fixture's h alone.
class Scene5 : public SceneTest<5, WatchedHarness> {
 protected:
  // Keeps the order of the log and cuts the 12 characters of the prefix, so "step scene5.step2"
  // becomes "step2".
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (l.text.rfind("step scene5.", 0) == 0) out.push_back(l.text.substr(12));
    return out;
  }
  // A full play runs each step once, so both times are unambiguous. The result is negative if the
  // second step came first.
  double gap(const std::string& from, const std::string& to) const {
    return h.timeOf("step scene5." + to) - h.timeOf("step scene5." + from);
  }
};

TEST_F(Scene5, AutoplayWashesTheThreeRacksAndOpensScene6) {
  ASSERT_EQ(h.play(autoplay()), "");
  // The whole list is compared, so a step that is missing, repeated or out of place fails, even if
  // its time would fit.
  EXPECT_EQ(steps(), (std::vector<std::string>{"rack1True", "rack1Btn", "step2", "step3", "rack2True", "rack2Btn",
                                               "step5", "step6", "rack3True", "rack3Btn", "step8", "step9", "step10",
                                               "step11", "step12", "step13", "play"}));
  // Each gap is the delay plus the time of the tween that carries the step.
  struct Gap {
    const char* from;
    const char* to;
    double seconds;
  };
  // The gaps after a tap start at the rackNBtn step, not at the rackNTrue step before it, because
  // the time until the player taps isn't the scene's.
  for (const Gap g : {Gap{"rack1Btn", "step2", 0.8}, Gap{"step2", "step3", 0.8}, Gap{"step3", "rack2True", 1.3},
                      Gap{"rack2Btn", "step5", 0.6}, Gap{"step5", "step6", 0.6}, Gap{"step6", "rack3True", 1.5},
                      Gap{"rack3Btn", "step8", 1.5}, Gap{"step8", "step9", 0.6}, Gap{"step9", "step10", 0.6},
                      Gap{"step10", "step11", 1.5}, Gap{"step11", "step12", 1.5}, Gap{"step12", "step13", 1.5}})
    EXPECT_NEAR(gap(g.from, g.to), g.seconds, 1e-6) << g.from << " -> " << g.to;
  EXPECT_NEAR(h.timeOf("step scene5.rack1True"), 1.5 + 1 / 60.0, 1e-6);
  // Compared exactly: step13 itself presents Next, so both lines carry the time of one frame.
  EXPECT_EQ(h.timeOf(" Next btn comes in scene "), h.timeOf("step scene5.step13"));
  EXPECT_EQ(h.count("sound goodsound"), 1);
  EXPECT_EQ(h.count("particles star2 play"), 1);
  EXPECT_EQ(h.count("sound click"), 4) << "three racks and Next";
  EXPECT_GT(h.timeOf("load 6"), h.timeOf(" Next btn comes in scene "));
  EXPECT_EQ(h.rt->buildIndex(), 6);
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

TEST_F(Scene5, RacksRestInTheTubAndTheCraneLeaves) {
  ASSERT_EQ(playToNext(), "");
  struct Rest {
    const char* rack;
    float y;
  };
  // The first rack rests 0.19 lower than the other two, so the heights can't be folded into one
  // constant.
  for (const Rest r : {Rest{"rack1", -1.59f}, Rest{"rack2", -1.4f}, Rest{"rack3", -1.4f}}) {
    const Object& rack = h.obj(r.rack);
    // A rack still hanging on the arm would leave with the crane; having no parent is what keeps
    // it in the tub.
    EXPECT_EQ(rack.parent(), nullptr) << r.rack;
    EXPECT_FLOAT_EQ(rack.worldPosition().x, 0.44f) << r.rack;
    EXPECT_FLOAT_EQ(rack.worldPosition().y, r.y) << r.rack;
    EXPECT_NEAR(rack.worldEuler().z, 0, 1e-3) << r.rack << " stays upright through the swings";
  }
  EXPECT_FLOAT_EQ(h.obj("liver1").worldPosition().x, 8.5f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().x, 2.94f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().y, -2.29f);
  for (int rack = 1; rack <= 3; ++rack)
    EXPECT_FALSE(h.obj("rack" + std::to_string(rack)).need<Button>().tappable) << rack;
}

TEST_F(Scene5, ACarriedRackTakesItsPiecesAlongOnTheArm) {
  // Half a second after step2 the rack hangs on the arm and the swing, 0.8 s long, is still under
  // way.
  ASSERT_EQ(h.play("until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.step2\" 2\nwait 0.5"), "");
  const Object& rack = h.obj("rack1");
  EXPECT_EQ(rack.parent(), &h.obj("liver2"));
  EXPECT_EQ(h.obj("liver2").parent(), &h.obj("liver1"));
  // Both positions are taken in the same frame, so their difference is the piece's offset from its
  // rack. That offset must be the same 0.4 s later: the group moves without turning, although its
  // parent turns.
  const Vec3 piece = h.obj("laal3").worldPosition(), before = rack.worldPosition();
  ASSERT_EQ(h.play("wait 0.4"), "");
  const Vec3 piece2 = h.obj("laal3").worldPosition(), after = rack.worldPosition();
  // Without real movement between the two samples, the equal offsets below would prove nothing.
  EXPECT_GT(std::abs(after.y - before.y), 0.1f) << "the arm has swung on";
  EXPECT_NEAR(piece2.x - after.x, piece.x - before.x, 1e-4);
  EXPECT_NEAR(piece2.y - after.y, piece.y - before.y, 1e-4);
  EXPECT_NEAR(rack.worldEuler().z, 0, 1e-3);
  EXPECT_NEAR(h.obj("rf1").worldEuler().z, 0, 1e-3);
}

TEST_F(Scene5, RackTapsCountOnlyWhileTheirArrowShows) {
  struct Case {
    const char* name;
    const char* script;
    int rack1, rack2, rack3;
  };
  const Case cases[] = {
      {"before any arrow", "wait 0.5\ntap rack1\ntap rack2\ntap rack3\nwait 0.2", 0, 0, 0},
      {"rack 1 twice, the others early",
       "until \"step scene5.rack1True\" 3\ntap rack2\ntap rack3\ntap rack1\ntap rack1\nwait 0.5\ntap rack1", 1, 0, 0},
      {"rack 2 twice while it is carried",
       "until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.rack2True\" 5\ntap rack2\ntap rack2\n"
       "wait 0.3\ntap rack2\ntap rack3\ntap rack1",
       1, 1, 0},
  };
  for (const Case& c : cases) {
    // Taken taps can't be undone and the counts add up over a play, so each case gets a scene of
    // its own.
    SceneHarness fresh(DTD_ASSET_DIR "/scenes");
    fresh.boot(5);
    ASSERT_EQ(fresh.play(c.script), "") << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack1Btn"), c.rack1) << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack2Btn"), c.rack2) << c.name;
    EXPECT_EQ(fresh.count("step scene5.rack3Btn"), c.rack3) << c.name;
    // The click sounds only for a tap that is taken. In the last case six taps give two clicks.
    EXPECT_EQ(fresh.count("sound click"), c.rack1 + c.rack2 + c.rack3) << c.name;
  }
}

// The racks keep their orders while they are carried; the tub's front and water move instead. At 5
// and 4 they lie behind a carried rack, at 30 and 28 they cover it. A finished rack drops to 1,
// below the tub's 2, when the next one is tapped.
TEST_F(Scene5, DrawingOrderFollowsTheCarry) {
  // After each piece of play: the tub front and water orders, and which racks (with their pieces) are sent back.
  struct Moment {
    const char* play;
    int tubFront, water;
    std::vector<int> sentBack;
  };
  // The entries are played one after the other on the same scene, so each continues from the one
  // above and none can be moved or left out.
  const Moment moments[] = {
      {"until \"step scene5.rack1True\" 3\ntap rack1\nuntil \"step scene5.step2\" 2", 5, 4, {}},
      {"until \"step scene5.step3\" 2", 30, 28, {}},
      {"until \"step scene5.rack2True\" 3\ntap rack2\nwait 0.05", 30, 28, {1}},
      {"until \"step scene5.step5\" 2", 5, 4, {1}},
      {"until \"step scene5.step6\" 2", 30, 28, {1}},
      {"until \"step scene5.rack3True\" 3\ntap rack3\nwait 0.05", 30, 28, {1, 2}},
      {"until \"step scene5.step9\" 3", 5, 4, {1, 2}},
      {"until \"step scene5.step11\" 3", 30, 28, {1, 2}},
      {"until \"step scene5.step12\" 3", 30, 28, {1, 2, 3}},
  };
  // Read before any play has changed them. The 0 fills the first place so that a rack's number is
  // its index.
  const int authored[] = {0, order(h, "rack1"), order(h, "rack2"), order(h, "rack3")};
  for (const Moment& m : moments) {
    ASSERT_EQ(h.play(m.play), "") << m.play;
    EXPECT_EQ(order(h, "tub"), 2) << m.play;
    EXPECT_EQ(order(h, "tubf"), m.tubFront) << m.play;
    EXPECT_EQ(order(h, "water"), m.water) << m.play;
    for (int rack = 1; rack <= 3; ++rack) {
      const bool back = std::find(m.sentBack.begin(), m.sentBack.end(), rack) != m.sentBack.end();
      for (const std::string& part : rackGroup(rack)) {
        if (back) {
          EXPECT_EQ(order(h, part), 1) << m.play << ": " << part;
        } else {
          // Strictly between 5 and 28: above the tub's front when that is low, below the water
          // when that is high. Any other order would break one of the two pictures.
          EXPECT_GT(order(h, part), 5) << m.play << ": " << part;
          EXPECT_LT(order(h, part), 28) << m.play << ": " << part;
        }
      }
      if (!back) {
        // The range above would let a rack's order drift, so the rack sprite itself is also held
        // to its first value.
        EXPECT_EQ(order(h, "rack" + std::to_string(rack)), authored[rack]) << m.play;
      }
    }
  }
}

TEST_F(Scene5, TomatoButtonStoresTheVariantForTheLoadingScreen) {
  // The script stops short of tapping Next, as that would open scene 6 before the other button
  // could be tried.
  ASSERT_EQ(h.play(autoplayBefore("tap next") + "tap tomato\nwait 0.1"), "");
  EXPECT_EQ(h.count("step NextScene.NextsceneCalling"), 1);
  EXPECT_EQ(h.game().sceneNumber, 11);
  EXPECT_EQ(h.rt->buildIndex(), 10);
  EXPECT_EQ(h.count("load 6"), 0);
  // Long enough for the loading screen to finish and open the scene stored in sceneNumber.
  ASSERT_EQ(h.play("wait 4.5"), "");
  EXPECT_EQ(h.rt->buildIndex(), 11) << "the loading screen opens the tomato variant";
}

constexpr float kPixelsPerUnit = 112.5f;  // 720 logical pixels over the camera's 6.4 world units

// Which rack the arm holds after each step, from taking it off its place to setting it down in the tub.
const std::map<std::string, std::string, std::less<>> kHoldsAfter = {
    {"step2", "rack1"}, {"rack2True", ""}, {"step5", "rack2"}, {"rack3True", ""}, {"step9", "rack3"}, {"step12", ""}};

// Follows the scene's step lines as frames pass: what the arm holds now.
struct Holding {
  // Index of the first line not read yet, so that each line is looked at once however many frames
  // pass.
  std::size_t seen = 0;
  // Empty while the arm holds nothing.
  std::string rack;
  void update(const SceneHarness& h) {
    // Catches up on all the lines added since the last call. Steps missing from the map leave the
    // rack as it is, so step3 keeps rack1 held after step2.
    for (; seen < h.lines.size(); ++seen)
      if (const std::string& t = h.lines[seen].text; t.rfind("step scene5.", 0) == 0)
        if (auto it = kHoldsAfter.find(std::string_view(t).substr(12)); it != kHoldsAfter.end()) rack = it->second;
  }
};

// Where the arm's end is drawn: its red knob, at 568 of the art's 600 units along it and on its middle line.
Vec2 armEnd(const Object& arm) {
  const Sprite& s = arm.need<Sprite>();
  // Fractions of the art, less the pivot, times the size give a point in the arm's own space;
  // localToWorld then adds its turn and place. With a pivot at 0.5 the end lies 568 / 600 - 0.5,
  // about 0.447 of the width, from the arm's position. The f matters, as whole numbers would
  // divide to 0.
  return arm.localToWorld({(568.0f / 600 - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y});
}

// Plays the whole scene, the change made first, and gives the farthest the carried rack's hook (its position)
// came from the arm's end, in logical pixels, and on how many frames it was carried.
std::pair<float, int> farthestFromTheArm(const std::function<void(SceneHarness&)>& change) {
  WatchedHarness h;
  h.boot(5);
  // After boot, so that the objects exist, and before the first scripted frame, so that the change
  // holds for the whole play.
  change(h);
  Holding holding;
  float farthest = 0;
  int frames = 0;
  h.afterFrame = [&] {
    // Has to come first, so that a rack taken or set down in this frame is already counted or left
    // out.
    holding.update(h);
    // Also keeps the lookups below away from the frames after step12, including those in which
    // scene 6 is open and these objects are gone.
    if (holding.rack.empty()) return;
    const Vec3 hook = h.obj(holding.rack).worldPosition();
    const Vec2 end = armEnd(h.obj("arm"));
    farthest = std::max(farthest, std::hypot(hook.x - end.x, hook.y - end.y) * kPixelsPerUnit);
    ++frames;
  };
  // EXPECT rather than ASSERT, because a fatal check may only stand in a function that returns
  // void.
  EXPECT_EQ(h.play(Scene5::autoplay()), "");
  return {farthest, frames};
}

TEST_F(Scene5, TheRackHangsFromTheArmsEndOnEveryFrameItIsCarried) {
  const auto [farthest, frames] = farthestFromTheArm([](SceneHarness&) {});
  // 3 pixels are about 0.027 world units.
  EXPECT_LE(farthest, 3) << "logical pixels";
  // By the step times the racks hang for 2.1, 2.1 and 3.6 s, about 468 frames, so the limit of 180
  // leaves room. It makes sure that the distance was measured at all.
  EXPECT_GT(frames, 3 * 60) << "the three racks, each from its place into the tub";
  // An arm left at the angle the scene data gives it loses each rack as it is lowered.
  const auto [loose, looseFrames] = farthestFromTheArm([](SceneHarness& s) {
    s.obj("arm").need<CraneArm>().setEnabled(false);
  });
  EXPECT_GT(loose, 100) << "logical pixels";
  // Equal frame counts show that switching the arm's component off changes where the arm is, not
  // how the steps run.
  EXPECT_EQ(looseFrames, frames);
}

TEST_F(Scene5, EachRackSplashesAsItGoesIntoTheWaterAndOnlyThen) {
  Holding holding;
  // What was seen on the frame a splash began; the checks come after the play, when the scene is
  // gone.
  struct Leap {
    std::string rack;
    Vec3 at;
    float rackX;
    bool overTheTub;
  };
  std::vector<Leap> leaps;
  float before = 0;
  h.afterFrame = [&] {
    if (h.rt->buildIndex() != 5) return;
    holding.update(h);
    const Object& splash = h.obj("splash");
    const float now = splash.localScale().y;
    // A splash begins on the frame its height leaves 0. It has to shrink back to exactly 0 before
    // the next one can be told apart.
    if (before == 0 && now > 0) {
      const std::vector<DrawCommand> front = h.art("s5_tub_front"), drop = h.art("s5_splash");
      const auto& all = h.drawn.commands();
      // Gives a place in the drawing order. For art that isn't drawn it gives the end of the list,
      // which would pass as "over", hence the two empty checks below.
      const auto place = [&](std::string_view art) {
        return std::find_if(all.begin(), all.end(), [&](const DrawCommand& c) { return c.text == art; }) - all.begin();
      };
      const float rackX = holding.rack.empty() ? 0 : h.obj(holding.rack).worldPosition().x;
      leaps.push_back({holding.rack, splash.worldPosition(), rackX,
                       !front.empty() && !drop.empty() && place("s5_splash") > place("s5_tub_front")});
    }
    before = now;
  };
  ASSERT_EQ(h.play(autoplay()), "");
  // Fatal, since the loop below uses the index on racks, which has three names.
  ASSERT_EQ(leaps.size(), 3u) << "one a rack: none as the arm swings a rack up through the tub's edge";
  const char* racks[] = {"rack1", "rack2", "rack3"};
  for (std::size_t i = 0; i < leaps.size(); ++i) {
    EXPECT_EQ(leaps[i].rack, racks[i]) << "while the arm lowers it";
    // The splash stays where it began while the rack has already moved on by one frame, so the two
    // differ slightly.
    EXPECT_NEAR(leaps[i].at.x, leaps[i].rackX, 0.03f) << "where " << racks[i] << " went in, a frame ago";
    EXPECT_LT(std::abs(leaps[i].at.x - 0.44f), 1.3f) << "inside the tub, 2.6 wide at x 0.44";
    EXPECT_NEAR(leaps[i].at.y, -2.0f, 0.01f) << "from the water's surface";
    EXPECT_TRUE(leaps[i].overTheTub) << "drawn over the tub's front";
  }
}

// Where a world box lies on the logical screen.
struct ScreenBox {
  // In logical pixels, with y growing downwards, so top is smaller than bottom.
  float left, top, right, bottom;
};
ScreenBox onScreen(const Camera& cam, Vec2 center, Vec2 half) {
  // World y grows upwards, so the upper left corner takes + half.y and the lower right one -
  // half.y.
  const Vec2 a = cam.worldToScreen({center.x - half.x, center.y + half.y, 0});
  const Vec2 b = cam.worldToScreen({center.x + half.x, center.y - half.y, 0});
  return {a.x, a.y, b.x, b.y};
}
// The smallest of the four margins; it turns negative once the box sticks out of the screen.
float fromTheEdge(const ScreenBox& b) {
  return std::min({b.left, b.top, kScreenWidth - b.right, kScreenHeight - b.bottom});
}

// The route choice stands beside the tub: neither button comes within a few pixels of it, the tub's handles
// included, not even at the peak of its pulse.
TEST_F(Scene5, TheRouteChoiceSaysWhereEachButtonLeadsAndStaysClearOfTheEdgesAndTheTub) {
  struct Choice {
    const char* button;
    const char* word;
    int leadsTo;  // the build index its tap opens, directly or through the loading screen
  };
  const Choice choices[] = {{"next", "Olives", 6}, {"tomato", "Tomatoes", 11}};
  // Starts at a value that no real margin reaches, so the first measured box replaces it.
  float nearest = kScreenWidth;
  int frames = 0, apart = 0, nearTheTub = 0;
  std::map<std::string, int> worded, drawn;
  h.afterFrame = [&] {
    // timeOf is negative as long as the line hasn't been logged, so frames before the choice are
    // left out.
    if (h.timeOf(" Next btn comes in scene ") < 0) return;
    const bool arrived = h.rt->time() > h.timeOf(" Next btn comes in scene ") + 1;  // the bounce in takes 1 s
    const Camera& cam = *h.rt->mainCamera();
    std::vector<ScreenBox> pressable;
    for (const Choice& c : choices) {
      const BoxCollider::WorldBox box = h.obj(c.button).need<BoxCollider>().worldBox();
      // Pushed before the check for missing art can skip the rest, so that pressable holds both
      // boxes when they are compared below.
      pressable.push_back(onScreen(cam, box.center, box.half));
      // the word is drawn inside the button's art, wherever that is on screen
      const std::vector<DrawCommand> arts = h.art(h.obj(c.button).need<Sprite>().art);
      if (arts.empty()) continue;
      const DrawCommand& art = arts.front();
      ++drawn[c.button];
      for (const DrawCommand& tub : h.art("s5_tub")) {
        constexpr float kClear = 8;  // logical pixels
        // Boxes overlap when they do so on both axes. Doubling the distance of the centres saves
        // halving the sizes: widths of 200 and 300 with 8 to spare on either side count as too
        // near under 258 apart.
        nearTheTub += std::abs(art.center.x - tub.center.x) * 2 < art.size.x + tub.size.x + 2 * kClear &&
                      std::abs(art.center.y - tub.center.y) * 2 < art.size.y + tub.size.y + 2 * kClear;
      }
      for (const DrawCommand& d : h.drawn.commands())
        if (d.kind == DrawKind::Text && d.text == c.word && std::abs(d.center.x - art.center.x) < art.size.x / 2 &&
            std::abs(d.center.y - art.center.y) < art.size.y / 2)
          ++worded[c.button];
      // On the way in a button may still be close to the edge, so margins count only once it has
      // arrived. The distances to the tub and between the buttons count from the start.
      if (arrived) {
        nearest = std::min(nearest, fromTheEdge(pressable.back()));
        // Draw commands are already in screen pixels and need no camera. The art can be larger
        // than the collider, so both are measured.
        nearest = std::min(nearest, fromTheEdge({art.center.x - art.size.x / 2, art.center.y - art.size.y / 2,
                                                 art.center.x + art.size.x / 2, art.center.y + art.size.y / 2}));
      }
    }
    const ScreenBox& a = pressable[0];
    const ScreenBox& b = pressable[1];
    // Two boxes are clear of each other as soon as one axis separates them; touching edges are
    // allowed.
    apart += a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    ++frames;
  };
  ASSERT_EQ(h.play(autoplayBefore("tap next") + "wait 1"), "");
  ASSERT_GT(frames, 120) << "the bounce in and two pulses";
  EXPECT_GE(nearest, 32) << "logical pixels from the screen's edge, what is pressed and what is drawn";
  EXPECT_EQ(apart, frames) << "the two buttons never overlap";
  EXPECT_EQ(nearTheTub, 0) << "frames in which a button comes within a few pixels of the tub";
  for (const Choice& c : choices) {
    // Guards the next check, which would hold with 0 equal to 0 if a button were never drawn.
    EXPECT_GT(drawn[c.button], 120) << c.button;
    EXPECT_EQ(worded[c.button], drawn[c.button]) << c.button << " says " << c.word << " on every frame it shows";
    const std::vector<Binding>& taps = h.obj(c.button).need<Button>().onTap;
    // Fatal, because taps[0] is read next, and a second binding could lead somewhere else.
    ASSERT_EQ(taps.size(), 1u) << c.button;
    const int leads = taps[0].arg ? *taps[0].arg : 6;  // Next plays on into scene 6, the olive toppings
    EXPECT_EQ(leads, c.leadsTo) << c.button << " says " << c.word;
  }
}

}  // namespace
}  // namespace dtd::test
