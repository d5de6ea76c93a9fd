/*
 * Runs scripted pointer input through scene 2 and checks timing, state and drawing as the dough
 * goes from the bowl through the machine and the press to become four bases. A script is handed to
 * play, which leaves a log of timed lines for steps, sounds, particles and game output; gap, count
 * and timesOf then read that log, while obj gives the objects as they stand at that moment. Tests
 * about things that last only some frames, such as a squash or a drawing order, set afterFrame
 * before they play, gather counts there and judge them afterwards. Those counts include how many
 * frames were looked at, so that a check which never ran cannot pass.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/Camera.h"
#include "game/flow/GameManager.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene2/scene2.h"

namespace dtd::test {
namespace {

float alpha(const SceneHarness& h, const char* name) { return h.obj(name).need<Sprite>().tint.a; }

/// An angle brought into [0, 360).
float turned(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

using Scene2 = SceneTest<2, WatchedHarness>;

TEST_F(Scene2, AutoplayDividesAndRollsTheDoughAndOpensScene3) {
  // Up to the Next button: after its tap the next scene replaces this one.
  ASSERT_EQ(playToNext(), "");
  EXPECT_EQ(h.gameLines(), (std::vector<std::string>{"Bowl Drag ", "bowl debug", "next"}));
  // Tip, dough into the machine, righting, the bowl leaving.
  EXPECT_NEAR(h.gap("bowl debug", "step scene2.step2"), 1.1, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step2", "step scene2.step3"), 1.7, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step3", "step scene2.step4"), 0.6, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step4", "step scene2.step5"), 1.7, 1e-6);
  // Four portions of 1 + 0.7 + 0.8 s, then the pan.
  EXPECT_NEAR(h.gap("step scene2.handle", "step scene2.step9"), 2.5, 1e-6);
  // Four portions of 2.5 s make 10.0 s, so step9 above marks the end of the first portion and
  // step18 the end of the fourth.
  EXPECT_NEAR(h.gap("step scene2.handle", "step scene2.step18"), 10.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene2.step18", "step scene2.step19"), 1.5, 1e-6);
  // Every press cycle: levers 0.6, 0.4, 0.3 s; the base leaves in 1.7 s, the next piece arrives in 1.7 s.
  const auto taps = h.timesOf("step scene2.rollerBtn");
  // Each list holds one time per press cycle in order, so the same index in all of them means the
  // same cycle, except that ready[0] belongs to the pan.
  const auto lever1 = h.timesOf("step scene2.step22");
  const auto lever2 = h.timesOf("step scene2.step23");
  const auto rolled = h.timesOf("step scene2.step24");
  const auto left = h.timesOf("step scene2.step25");
  const auto ready = h.timesOf("step scene2.step19");
  // These sizes are asserted, not just expected, because the loop below indexes the lists by
  // cycle.
  ASSERT_EQ(taps.size(), 4u);
  ASSERT_EQ(left.size(), 4u);
  ASSERT_EQ(ready.size(), 4u) << "one after the pan, one after each of the first three bases";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(lever1[i] - taps[i], 0.6, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(lever2[i] - lever1[i], 0.4, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(rolled[i] - lever2[i], 0.3, 1e-6) << "cycle " << i + 1;
    EXPECT_NEAR(left[i] - rolled[i], 1.7, 1e-6) << "cycle " << i + 1;
    // ready is one ahead of left: ready[0] follows the pan, so the piece that comes after base i
    // is ready[i + 1]. The fourth base has no successor, and ready[4] would be past the end.
    if (i < 3) {
      EXPECT_NEAR(ready[i + 1] - left[i], 1.7, 1e-6) << "cycle " << i + 1;
    }
  }
  EXPECT_NEAR(h.timeOf("next"), left[3], 1e-9) << "the fourth base's leaving runs the closing routine at once";
  // The 1e-9 lets the sound and the particles share one time, yet still fails if the sound comes
  // later.
  EXPECT_LT(h.timeOf("sound wellsound"), h.timeOf("particles star2 play") + 1e-9);
  EXPECT_EQ(h.obj("scene2").need<scene2>().counter, 4);
  EXPECT_FALSE(h.game().p1);
  EXPECT_EQ(h.count("sound tasksound"), 1);
  EXPECT_EQ(h.errors(), std::vector<std::string>{}) << "no fifth piece looked up";
  ASSERT_EQ(playFromNext(), "");
  EXPECT_GT(h.timeOf("load 3"), h.timeOf("next"));
}

// Looks at the end state, not the timing. One press cycle takes 0.6 + 0.4 + 0.3 + 1.7 = 3.0 s, so
// the extra 3.5 s outlasts a cycle that has only just begun and the last base has reached its
// place.
TEST_F(Scene2, DoughNarrowsWithThePortionsAndLeversStandAtTheirAngles) {
  ASSERT_EQ(h.play(autoplayBefore("until \"next\"") + "wait 3.5"), "");
  const Vec3 dough = h.obj("layer1").localScale();
  // Only the width is used up: x ends at 0 while y keeps its full 1.
  EXPECT_EQ(dough.x, 0.0f);
  EXPECT_EQ(dough.y, 1.0f);
  for (const char* ps : {"ps1", "ps2", "ps3", "ps4"}) EXPECT_EQ(h.obj(ps).localScale().x, 1.0f) << ps;
  // Both sides go through turned, so that equal angles written differently still match: -50
  // becomes 310, which is also what an angle reported as 310 stays.
  EXPECT_NEAR(turned(h.obj("liver2").worldEuler().z), turned(-50), 1e-3);
  EXPECT_NEAR(turned(h.obj("liver3").worldEuler().z), turned(-40), 1e-3);
  // The bases leave by moving to x = 12, not by fading, so each is still fully opaque there.
  for (const char* p : {"p1", "p2", "p3", "p4"}) {
    EXPECT_FLOAT_EQ(h.obj(p).worldPosition().x, 12.0f) << p;
    EXPECT_EQ(alpha(h, p), 1.0f) << p;
  }
}

TEST_F(Scene2, EdgeCases) {
  // Bowl grabbed at its pivot, so the pointer is where the bowl is.
  const std::string grab = "wait 0.2\ndown -0.9 -0.7\n";
  // The scripts build on one another, so a change here reaches every case made from them. From
  // acceptance to step5 takes 1.1 + 1.7 + 0.6 + 1.7 = 5.1 s, and from the handle to step19 takes
  // 10.0 + 1.5 = 11.5 s; the 6 and the 14 that end the waits must stay above these.
  const std::string bowlIn = "drag bowl -5.7 1.5 0.6\n";
  const std::string toStep5 = "wait 0.2\n" + bowlIn + "until \"step scene2.step5\" 6\n";
  const std::string toStep19 = toStep5 + "tap hu\nuntil \"step scene2.step19\" 14\n";
  struct Case {
    const char* what;
    std::string script;
    const char* line;
    int count;
  };
  // Each row counts one log line after one script. The early press comes 3 s after the handle,
  // well before step19 at 11.5 s. The inside row shares its first move with the lower-edge row and
  // differs only in the last, y 0.33 instead of 0.32, so that 0.01 alone decides whether the bowl
  // is accepted.
  const Case cases[] = {
      {"the handle at the start", "wait 0.2\ntap hu\nwait 0.2", "step scene2.handle", 0},
      {"the handle while the bowl tips and pours", "wait 0.2\n" + bowlIn + "wait 2\ntap hu\nwait 2\ntap hu",
       "step scene2.handle", 0},
      {"the handle twice", toStep5 + "tap hu\ntap hu\nwait 0.5\ntap hu", "step scene2.handle", 1},
      {"the press before its arrow", toStep5 + "tap hu\nwait 3\ntap roller", "step scene2.rollerBtn", 0},
      {"the press twice in one window", toStep19 + "tap roller\ntap roller\nwait 0.2\ntap roller",
       "step scene2.rollerBtn", 1},
      {"on the box's lower edge is outside", grab + "move -6 0.32\nmove -6 0.32\n", "bowl debug", 0},
      {"just inside the lower edge", grab + "move -6 0.32\nmove -6 0.33\n", "bowl debug", 1},
      {"on the box's right edge is outside", grab + "move -4.13 1.5\nmove -4.13 1.5\n", "bowl debug", 0},
  };
  for (const Case& c : cases) {
    // A fresh harness for each row keeps counts and flags of one case out of the next.
    SceneHarness run(DTD_ASSET_DIR "/scenes");
    run.boot(2);
    ASSERT_EQ(run.play(c.script), "") << c.what;
    EXPECT_EQ(run.count(c.line), c.count) << c.what;
    if (std::string(c.line) == "bowl debug" && c.count == 0) {
      // Still held where the pointer left it, and the edge really is the edge.
      const Vec3 at = run.obj("bowl").worldPosition();
      // Each rejected row tests one edge, so either coordinate may match. The comparison is exact
      // because a bowl resting a little further out would also count 0 and say nothing about the
      // edge itself.
      EXPECT_TRUE(at.y == 0.32f || at.x == -4.13f) << c.what << ": bowl at " << at.x << ", " << at.y;
      EXPECT_TRUE(run.game().p1) << c.what;
    }
  }
}

TEST_F(Scene2, BowlLetGoOutsideGoesHomeAndAcceptedSnaps) {
  const Vec3 home = h.obj("bowl").worldPosition();
  // x = -3 lies beyond the box's right edge at -4.13, so letting go here is a miss. The probe has
  // to come before the release, because the target arrow is hidden again afterwards.
  ASSERT_EQ(h.play("wait 0.2\ndown -0.9 -0.7\nmove -3 1.5\nprobe Arrow\nup\nwait 0.1"), "");
  EXPECT_EQ(h.obj("bowl").worldPosition(), (Vec3{home.x, home.y, 0}));
  EXPECT_EQ(alpha(h, "Arrow1"), 1.0f);
  EXPECT_EQ(alpha(h, "Arrow"), 0.0f);
  EXPECT_EQ(h.obj("bowl").need<Sprite>().sortingOrder, 20);
  bool arrowOverMachine = false;
  for (const Line& l : h.lines)
    arrowOverMachine = arrowOverMachine || (l.text.rfind("probe Arrow ", 0) == 0 &&
                                            l.text.find("pos=(-7.7400,2.0180,") != std::string::npos &&
                                            l.text.find("tint=(1.000,1.000,1.000,1.000)") != std::string::npos);
  EXPECT_TRUE(arrowOverMachine) << "while held, the target arrow stands over the machine";
  EXPECT_TRUE(h.game().p1);

  // The drag ends at x = -5.7 but the bowl must stand at -5.71, which shows that acceptance places
  // it and does not merely leave it under the pointer. The counts of 1 below also cover the missed
  // try above, which must have added nothing.
  ASSERT_EQ(h.play("drag bowl -5.7 1.5 0.6\nwait 0.1"), "");
  const Vec3 snapped = h.obj("bowl").localPosition();
  EXPECT_FLOAT_EQ(snapped.x, -5.71f);
  EXPECT_FLOAT_EQ(snapped.y, 1.5f);
  EXPECT_EQ(h.count("sound tasksound"), 1);
  EXPECT_EQ(h.count("particles prtt play"), 1);
  EXPECT_EQ(h.count("step scene2.step1"), 1);
  EXPECT_FALSE(h.game().p1);
  EXPECT_EQ(alpha(h, "Arrow"), 0.0f);
  EXPECT_EQ(alpha(h, "Arrow1"), 0.0f);
}

TEST_F(Scene2, PressArrowStandsBesideThePressButtonEachCycle) {
  ASSERT_EQ(h.play(autoplayBefore("tap roller")), "");
  for (int cycle = 1; cycle <= 4; ++cycle) {
    // Read anew in each cycle, since the arrow is judged by its offset from the button, 2.5 to the
    // left at the same height, and not by a fixed place.
    const Vec3 roller = h.obj("roller").localPosition();
    const Vec3 arrow = h.obj("Arrow3").localPosition();
    EXPECT_FLOAT_EQ(arrow.x, roller.x - 2.5f) << "cycle " << cycle;
    EXPECT_FLOAT_EQ(arrow.y, roller.y) << "cycle " << cycle;
    EXPECT_EQ(arrow.z, 0.0f) << "cycle " << cycle;
    EXPECT_EQ(alpha(h, "Arrow3"), 1.0f) << "cycle " << cycle;
    EXPECT_TRUE(h.obj("roller").need<Button>().tappable) << "cycle " << cycle;
    ASSERT_EQ(h.play("tap roller\nwait 0.1"), "");
    EXPECT_EQ(alpha(h, "Arrow3"), 0.0f) << "cycle " << cycle;
    EXPECT_FALSE(h.obj("roller").need<Button>().tappable) << "cycle " << cycle;
    // The next piece is ready 0.6 + 0.4 + 0.3 + 1.7 + 1.7 = 4.7 s after the tap. The fourth cycle
    // brings no further step19, so waiting for one there would fail.
    if (cycle < 4) {
      ASSERT_EQ(h.play("until \"step scene2.step19\" 6"), "");
    }
  }
}

// A part of the dough machine's art, by its viewBox corners (the machine drawn 7.2 x 4.45 at (-5.8, -0.075), 200
// units a world unit), on the logical screen through the camera.
struct MachinePart {
  const char* what;
  float left, top, right, bottom;
};
// In world units, by the conversion in overlaps, the window spans x -8.65 to -6.95 and y 0.35 down
// to -0.75. These numbers follow the drawing and must change with it.
constexpr MachinePart kWindow{"the window", 150, 360, 490, 580};
constexpr MachinePart kChute{"the chute", 1200, 668, 1420, 772};

bool overlaps(const DrawCommand& c, const Camera& cam, const MachinePart& part) {
  // The art's top left corner is (-5.8 - 7.2 / 2, -0.075 + 4.45 / 2) = (-9.4, 2.15). The viewBox
  // counts y downwards and the world upwards, hence the minus. On the screen y grows downwards
  // again, so a is the smaller corner on both axes.
  const Vec2 a = cam.worldToScreen({-9.4f + part.left / 200, 2.15f - part.top / 200, 0});
  const Vec2 b = cam.worldToScreen({-9.4f + part.right / 200, 2.15f - part.bottom / 200, 0});
  // a turned command may reach as far as half its diagonal
  const float hw = c.angle == 0 ? c.size.x / 2 : std::hypot(c.size.x, c.size.y) / 2;
  // A turned command gets the half diagonal on both axes: a 3 by 4 one reaches 2.5 each way. This
  // can report an overlap that is not there but does not miss one.
  const float hh = c.angle == 0 ? c.size.y / 2 : hw;
  return c.center.x + hw > a.x && c.center.x - hw < b.x && c.center.y + hh > a.y && c.center.y - hh < b.y;
}

// Until the bowl has poured the dough in, nothing is drawn over the machine's window or its chute; then the window
// shows the dough. The machine's own art draws no dough.
TEST_F(Scene2, TheMachineShowsDoughOnlyOnceItIsPouredIn) {
  std::ifstream in(DTD_ASSET_DIR "/art/s2_machine.svg");
  std::ostringstream art;
  art << in.rdbuf();
  // A file that failed to open would read as empty, and the search below would then find no dough
  // tone and pass for the wrong reason.
  ASSERT_FALSE(art.str().empty());
  EXPECT_EQ(art.str().find("#f8dea6"), std::string::npos) << "the dough's tone";

  int before = 0, shownBefore = 0, after = 0, windowAfter = 0;
  h.afterFrame = [&] {
    if (h.rt->buildIndex() != 2 || h.timeOf("step scene2.handle") >= 0) return;
    const auto& all = h.drawn.commands();
    const auto machine = std::find_if(all.begin(), all.end(), [](const DrawCommand& c) { return c.text == "s2_machine"; });
    if (machine == all.end()) return;
    const Camera& cam = *h.rt->mainCamera();
    const bool poured = h.timeOf("step scene2.step3") >= 0;
    bool inWindow = false;
    // Commands are listed in drawing order, so only those after the machine can lie over it.
    for (auto c = machine + 1; c != all.end(); ++c) {
      if (c->kind != DrawKind::Art) continue;
      const bool window = overlaps(*c, cam, kWindow), chute = overlaps(*c, cam, kChute);
      if (!poured) shownBefore += window || chute;
      inWindow = inWindow || window;
    }
    // before and after count frames, while shownBefore counts commands. Frames in the first 0.4 s
    // after step3 go into neither, which gives the dough time to show.
    if (!poured) ++before;
    else if (h.rt->time() > h.timeOf("step scene2.step3") + 0.4) {
      ++after;
      windowAfter += inWindow;
    }
  };
  ASSERT_EQ(h.play("wait 0.5\ndrag bowl -5.7 1.5 0.6\nuntil \"step scene2.step5\" 6\nwait 0.5"), "");
  EXPECT_GT(before, 100) << "frames before the dough is in";
  EXPECT_EQ(shownBefore, 0) << "nothing over the window or the chute before the pour";
  EXPECT_GT(after, 60);
  EXPECT_EQ(windowAfter, after) << "then the window shows the dough";
}

// The press's roller comes down on each piece and squashes it over a few frames, the piece's bottom staying on the
// belt; the rolled base that takes its place springs up to its full height.
TEST_F(Scene2, ThePressSquashesEachPieceAndTheBaseSpringsOut) {
  // From the art: the piece's top is 0.23 above its middle and its bottom 0.24 below, at scale 1; the roller's
  // bottom is 0.75 below the press head's middle.
  constexpr float kAbove = 0.23f, kBelow = 0.24f, kRoller = 0.75f, kBelt = -2.196f, kPixels = 112.5f;
  // Measurements of one press cycle. lowest and offBelt keep the extreme over the squash, whereas
  // rollerGap is overwritten each frame and so ends as the value of the last frame before step24.
  // Its huge start value makes a cycle without such a frame fail.
  struct Cycle {
    int squashFrames = 0, springFrames = 0;
    float lowest = 1, offBelt = 0, rollerGap = 1e9f;
  };
  std::vector<Cycle> cycles;
  float lastScale = 1;
  h.afterFrame = [&] {
    if (h.rt->buildIndex() != 2) return;
    // step23 begins the squash, so the number seen so far is the current cycle. A new count opens
    // a new record and sets lastScale back to 1, because the next piece starts at full height.
    const int n = static_cast<int>(h.timesOf("step scene2.step23").size());
    if (n == 0) return;
    if (static_cast<int>(cycles.size()) < n) {
      cycles.emplace_back();
      lastScale = 1;
    }
    Cycle& c = cycles.back();
    const bool rolled = static_cast<int>(h.timesOf("step scene2.step24").size()) == n;
    const std::string k = std::to_string(n);
    if (!rolled) {
      const Object& piece = h.obj("pb" + k);
      const float sy = piece.localScale().y, y = piece.worldPosition().y;
      if (sy < lastScale) ++c.squashFrames;
      lastScale = sy;
      c.lowest = std::min(c.lowest, sy);
      // A piece shrinks about its middle, so it must sink to keep its bottom on the belt: at scale
      // 0.5 its middle belongs at -2.196 + 0.24 * 0.5 = -2.076. Its top is then at -1.961, and the
      // press head must stand 0.75 above that, at -1.211.
      c.offBelt = std::max(c.offBelt, std::abs(y - kBelow * sy - kBelt) * kPixels);
      c.rollerGap = std::abs(h.obj("pressHead").worldPosition().y - kRoller - (y + kAbove * sy)) * kPixels;
    } else if (h.obj("p" + k).localScale().y < 1) {
      ++c.springFrames;
    }
  };
  ASSERT_EQ(playToNext(), "");
  ASSERT_EQ(cycles.size(), 4u);
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    const Cycle& c = cycles[i];
    // The squash lasts 0.3 s, about 18 frames of 1/60 s, so 10 leaves some room while a sudden
    // swap would give just one.
    EXPECT_GE(c.squashFrames, 10) << "piece " << i + 1 << " is squashed over a few frames, not swapped";
    EXPECT_LT(c.lowest, 0.5f) << "piece " << i + 1 << " ends flat";
    EXPECT_LE(c.offBelt, 2) << "piece " << i + 1 << " stays on the belt, logical pixels";
    EXPECT_LE(c.rollerGap, 3) << "the roller is on piece " << i + 1 << " as it is rolled, logical pixels";
    EXPECT_GE(c.springFrames, 5) << "base " << i + 1 << " springs out";
  }
}

// As the head lifts off a base that has just sprung out, the roller overlaps the base's top: the roller is drawn
// over it, never the base over the roller.
TEST_F(Scene2, TheRollerStaysOverTheBaseAsTheHeadLifts) {
  WatchedHarness w;
  w.boot(2);
  int touching = 0, baseOnTop = 0;
  w.afterFrame = [&] {
    if (w.rt->buildIndex() != 2 || w.timeOf("step scene2.step24") < 0) return;
    const auto& all = w.drawn.commands();
    const auto head =
        std::find_if(all.begin(), all.end(), [](const DrawCommand& c) { return c.text == "s2_press_head"; });
    if (head == all.end()) return;
    // Goes through the whole list, not only what follows the head, because a base correctly drawn
    // under the roller must count as touching too.
    for (auto c = all.begin(); c != all.end(); ++c) {
      if (c->text != "pizza_base") continue;
      // Two boxes meet when their centres are closer than half the sum of their sizes on both
      // axes; doubling the distance avoids halving the sum.
      const bool meet = std::abs(c->center.x - head->center.x) * 2 < c->size.x + head->size.x &&
                        std::abs(c->center.y - head->center.y) * 2 < c->size.y + head->size.y;
      if (!meet) continue;
      ++touching;
      baseOnTop += c > head;
    }
  };
  const std::string script = autoplay();
  ASSERT_EQ(w.play(script.substr(0, script.find("tap next"))), "");
  EXPECT_GT(touching, 40) << "frames in which a base and the head meet, over the four cycles";
  EXPECT_EQ(baseOnTop, 0) << "frames in which a base is drawn over the roller";
}

}  // namespace
}  // namespace dtd::test
