/*
 * Plays the pizza boxing scene from scripted input and checks the harness's trace of lines and
 * times, the state of the scene's objects and the art drawn in each frame. The fixture's tests
 * work on its harness h, while the table of drop cases boots a harness of its own for each case. A
 * script that fails returns a text, so each play is asserted to return an empty one before
 * anything else is looked at. Tests that watch the picture set afterFrame before playing: the
 * callback only gathers counts, and the assertions read them once the script has ended.
 */
#include <algorithm>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/Label.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Sprite.h"
#include "scenes/scene8/s8_Drag1.h"
#include "scenes/scene8/scene8.h"

namespace dtd::test {
namespace {

class Scene8 : public SceneTest<8, WatchedHarness> {
 protected:
  // Hidden objects stay in the scene with an alpha of 0, so whether one shows is read from its
  // tint, not from its existence.
  float alpha(const std::string& name) const { return h.obj(name).need<Sprite>().tint.a; }
  bool tappable(const std::string& name) const { return h.obj(name).need<Button>().tappable; }
};

TEST_F(Scene8, AutoplayBoxesFourPizzasOntoTheBikeAndOpensScene9) {
  ASSERT_EQ(h.play(autoplay()), "");
  std::vector<std::string> expected;
  // Each round gives four lines: pizza picked up, pizza in the box, box picked up, box loaded. The
  // blanks inside the strings are part of the comparison.
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    expected.insert(expected.end(),
                    {"Pizza " + n + " drag", "Pizza  debug " + n, "pizza Box " + n + " drag", "Box wala Pizza  debug " + n});
  }
  expected.push_back("next btn comes in scene8 ");
  EXPECT_EQ(h.gameLines(), expected);
  const auto opened = h.timesOf("step scene8.BoxOpen");
  // Stops the test here on any other number, since the loop below indexes opened from 0 to 3.
  ASSERT_EQ(opened.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    SCOPED_TRACE("box " + n);
    // The tap, 1 s, then the camera's 1.6 s pan to the bike.
    EXPECT_NEAR(h.timeOf("pizza Box " + n + " drag") - opened[static_cast<std::size_t>(i - 1)], 2.6, 1e-6);
    // Loaded: 1 s, the 1.5 s return, and the next pizza's 1 s ride.
    if (i < 4) {
      // There is no fifth pizza to wait for, so only the first three boxes have this gap.
      EXPECT_NEAR(h.gap("Box wala Pizza  debug " + n, "Pizza " + std::to_string(i + 1) + " drag"), 3.5, 1e-6);
    }
  }
  EXPECT_NEAR(h.gap("Box wala Pizza  debug 4", "step scene8.next"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene8.next", "next btn comes in scene8 "), 1.5, 1e-6);
  // Compared without a tolerance: the line and the sound must carry the same time.
  EXPECT_EQ(h.timeOf("next btn comes in scene8 "), h.timeOf("sound wellsound"));
  // The added 1e-9 lets both happen at the same time and still fails if the particles come first.
  EXPECT_LT(h.timeOf("sound wellsound"), h.timeOf("particles pr3 play") + 1e-9);
  // A round has two pick-ups, the pizza and the closed box, and one tap: 4 x 3 + 1 = 13.
  EXPECT_EQ(h.count("sound click"), 4 + 4 + 4 + 1) << "each pick-up, each box tap, and Next";
  std::vector<std::string> texts;
  for (const Line& l : h.lines) texts.push_back(l.text);
  const auto load = std::find(texts.begin(), texts.end(), "load 9");
  ASSERT_NE(load, texts.end());
  // The end of the range is exclusive, so this copies three lines: the two before the load and the
  // load itself.
  EXPECT_EQ(std::vector<std::string>(load - 2, load + 1),
            (std::vector<std::string>{"step scene8.play", "sound click", "load 9"}));
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

TEST_F(Scene8, BikeLeavesWithItsBoxesAndSpinningWheels) {
  ASSERT_EQ(playToNext(), "");
  Object& bike = h.obj("bike");
  EXPECT_FLOAT_EQ(bike.worldPosition().x, 15.8f);
  EXPECT_FLOAT_EQ(bike.worldPosition().y, -0.7075f);
  for (int i = 1; i <= 4; ++i) {
    const std::string bc = "bc" + std::to_string(i);
    SCOPED_TRACE(bc);
    EXPECT_EQ(h.obj(bc).parent(), &bike);
    // The box that was dragged is hidden though the bike still carries it; the stack seen on the
    // bed is separate art, s8_box_stacked.
    EXPECT_EQ(alpha(bc), 0.0f);
    // The bike moves 15.8 - 6.33 = 9.47 to the right and its child moves as far, from 3.83 to
    // 13.3.
    EXPECT_FLOAT_EQ(h.obj(bc).worldPosition().x, 3.83f + (15.8f - 6.33f)) << "loaded at the snap point, then carried";
    EXPECT_EQ(alpha("bo" + std::to_string(i)), 0.0f);
    EXPECT_FALSE(tappable("bo" + std::to_string(i)));
  }
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 3) << "the camera stays at the bike after the fourth";
  EXPECT_EQ(h.obj("scene8").need<scene8>().counter, 0);
  for (const char* tyre : {"tyre1", "tyre2"}) {
    SCOPED_TRACE(tyre);
    const float a = h.obj(tyre).worldEuler().z;
    h.run(0.25);
    const float b = h.obj(tyre).worldEuler().z;
    // A quarter of a second is a quarter turn; abs accepts either direction.
    EXPECT_NEAR(std::abs(b - a), 90, 1e-3) << "a turn a second";
  }
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().x, 5.8f);
  EXPECT_FLOAT_EQ(h.obj("next").worldPosition().y, -1.58f);
}

// Each case plays from a fresh scene to the moment its item can be dragged, presses on it, moves the finger
// through the given world points (one frame each) and looks while the finger is still down, then lets go.
TEST(Scene8Edges, PizzaAndBoxDropsAreStrictAndMissesGoHome) {
  struct Case {
    const char* what;
    // Either p1 or bc1: the loop takes anything other than p1 for a closed box.
    const char* item;
    std::vector<Vec2> path;
    bool accepted;
  };
  // The cases come close to an edge from both sides: at y -1.7 the pizza is refused at x -5.85 and
  // taken at -5.81. An item is taken as soon as a frame finds it inside, with the finger still
  // down, so the longer paths lead around the place. The pizza passes above the box at y 0 before
  // it comes down on the right at x -1.13.
  const Case cases[] = {
      {"pizza: let go on the belt", "p1", {{-6.5f, -1.7f}}, false},
      {"pizza: just left of the box", "p1", {{-5.85f, -1.7f}}, false},
      {"pizza: just inside its left side", "p1", {{-5.81f, -1.7f}}, true},
      {"pizza: just above the box", "p1", {{-3.58f, -0.62f}}, false},
      {"pizza: just below its top", "p1", {{-3.58f, -0.66f}}, true},
      {"pizza: just right of the box", "p1", {{-8, 0}, {-1.13f, 0}, {-1.13f, -1.7f}}, false},
      {"box: let go short of the bike", "bc1", {{1.5f, 0}}, false},
      {"box: just left of the bike", "bc1", {{2.19f, 0}}, false},
      {"box: just inside its left side", "bc1", {{2.23f, 0}}, true},
      {"box: just below the place", "bc1", {{3.83f, -1.25f}}, false},
      {"box: just above its bottom", "bc1", {{3.83f, -1.21f}}, true},
      {"box: just above the place", "bc1", {{1, 1.22f}, {3.83f, 1.22f}}, false},
      {"box: just right of the place", "bc1", {{1, 2}, {5.43f, 2}, {5.43f, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneHarness h(DTD_ASSET_DIR "/scenes");
    h.boot(8);
    const std::string item = c.item;
    const bool pizza = item == "p1";
    ASSERT_EQ(h.play(Scene8::autoplayBefore(pizza ? "drag p1 " : "drag bc1 ") + "wait 0.1\n"), "");
    // Read before the press, as it serves both as the point to press and as the place a missed
    // item must return to.
    const Vec3 home = h.obj(item).worldPosition();
    std::string script = "down " + std::to_string(home.x) + " " + std::to_string(home.y) + "\n";
    for (const Vec2 p : c.path) script += "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    ASSERT_EQ(h.play(script), "");
    // The finger is still down here, so an accepted item must already have been logged, before any
    // release.
    EXPECT_EQ(h.count(pizza ? "Pizza  debug 1" : "Box wala Pizza  debug 1"), c.accepted ? 1 : 0);
    ASSERT_EQ(h.play("up\nwait 0.5\n"), "");
    const Vec3 p = h.obj(item).worldPosition();
    // Arrow7 belongs to the pizza and Arrow5 to the box; it shows again after a miss and stays
    // hidden after a drop.
    const Sprite& itemArrow = h.obj(pizza ? "Arrow7" : "Arrow5").need<Sprite>();
    EXPECT_EQ(h.obj("Arrow").need<Sprite>().tint.a, 0.0f);
    if (c.accepted) {
      // The item ends on a fixed point wherever it entered: a pizza taken at x -5.81 still comes
      // to lie at -3.58.
      EXPECT_FLOAT_EQ(p.x, pizza ? -3.58f : 3.83f) << "snapped";
      EXPECT_FLOAT_EQ(p.y, pizza ? -1.9702f : -0.27f);
      // Without its collider a placed item cannot be picked up again; a missed one keeps it for
      // the next try.
      EXPECT_EQ(h.obj(item).get<BoxCollider>(), nullptr);
      EXPECT_EQ(h.obj(item).need<Sprite>().sortingOrder, 300) << "keeps the held order";
      EXPECT_EQ(itemArrow.tint.a, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(p.x, home.x) << "back where it waited";
      EXPECT_FLOAT_EQ(p.y, home.y);
      EXPECT_EQ(itemArrow.tint.a, 1.0f);
      EXPECT_NE(h.obj(item).get<BoxCollider>(), nullptr);
    }
  }
}

TEST_F(Scene8, OpenBoxTakesTapsOnlyOnceItsPizzaIsIn) {
  ASSERT_EQ(h.play(autoplayBefore("drag p1 ") + "wait 0.1\ntap bo1\nwait 0.2\n"), "");
  EXPECT_EQ(h.count("step scene8.BoxOpen"), 0) << "no pizza in it yet";
  EXPECT_FALSE(tappable("bo1"));
  // The early tap must leave the pizza's drag component in place, or the drag that follows could
  // not work.
  EXPECT_NE(h.obj("p1").get<s8_Drag1>(), nullptr);
  ASSERT_EQ(h.play("drag p1 -3.58 -1.97 0.6\nwait 0.1\n"), "");
  EXPECT_TRUE(tappable("bo1"));
  EXPECT_EQ(alpha("Arrow6"), 1.0f);
  // The pizza lies in the box, drawn high, yet a tap on it reaches the box; a second tap finds the box closed.
  ASSERT_EQ(h.play("down -3.58 -1.97\nup\nwait 0.1\ntap bo1\nwait 0.1\n"), "");
  // Two taps were made, one at the pizza's position and one on the box by name, and just one may
  // count.
  EXPECT_EQ(h.count("step scene8.BoxOpen"), 1);
  EXPECT_EQ(alpha("bo1"), 0.0f);
  EXPECT_EQ(alpha("p1"), 0.0f);
  EXPECT_EQ(alpha("bc1"), 1.0f);
  EXPECT_EQ(alpha("Arrow6"), 0.0f);
}

TEST_F(Scene8, LaterBoxesTakeTheirTapsThroughTheClosedOnesBeforeThem) {
  ASSERT_EQ(h.play(autoplayBefore("tap bo2") + "wait 0.1\ntap bo2\nwait 0.1\n"), "");
  // One step comes from box 1 in the autoplay and one from this tap; a tap caught by something in
  // front would leave it at 1.
  EXPECT_EQ(h.count("step scene8.BoxOpen"), 2);
  EXPECT_EQ(alpha("bc2"), 1.0f);
}

// Every box loaded shows on the trike's bed, each on the one before, and the count beside them says how many.
TEST_F(Scene8, LoadedBoxesStackOnTheBedUnderTheirCount) {
  int frames = 0;
  std::vector<std::string> wrong;
  std::vector<DrawCommand> last;
  h.afterFrame = [&] {
    // while the camera is at the trike, and before it rides off with them
    if (h.obj("SceneCamera").worldPosition().x < 2.9f || h.count("step scene8.next") > 0) return;
    ++frames;
    // One cameraMove2 step stands for one loaded box; both the drawn stack and the count text are
    // held against it.
    const int loaded = h.count("step scene8.cameraMove2");
    const auto stack = h.art("s8_box_stacked");
    const std::string count = h.obj("loadCountText").need<Label>().text;
    if (static_cast<int>(stack.size()) != loaded || count != std::to_string(loaded) + "/4")
      wrong.push_back("at " + std::to_string(h.rt->time()) + " s: " + std::to_string(loaded) + " loaded, " +
                      std::to_string(stack.size()) + " drawn, the count says " + count);
    // Overwritten in each watched frame, so after the play it holds the last one before the ride,
    // with the full stack.
    last = stack;
  };
  ASSERT_EQ(h.play(autoplay()), "");
  // Without a minimum of watched frames, a callback that returned early each time would leave
  // wrong empty and pass.
  EXPECT_GT(frames, 60 * 4);
  EXPECT_EQ(wrong, std::vector<std::string>{});
  ASSERT_EQ(last.size(), 4u);
  // Drawn y grows downwards, so the largest y comes first and last[0] is the bottom box.
  std::sort(last.begin(), last.end(), [](const DrawCommand& a, const DrawCommand& b) { return a.center.y > b.center.y; });
  for (std::size_t i = 1; i < last.size(); ++i) {
    EXPECT_NEAR(last[i].center.x, last[0].center.x, 15) << "box " << i + 1 << " on the same bed";
    // The distance between two neighbours' centres must be one box height, give or take 8, so they
    // neither sink into each other nor float.
    EXPECT_NEAR(last[i - 1].center.y - last[i].center.y, last[i].size.y, 8) << "box " << i + 1 << " on the one below";
  }
}

// The closed box takes the place of the tray and its shut lid where they stand, so the box does not jump as the
// closing ends, and the two go in one frame rather than fading through each other.
TEST_F(Scene8, TheClosedBoxTakesOverFromTheShutLidWithoutAJump) {
  int together = 0, elsewhere = 0, halfFaded = 0;
  h.afterFrame = [&] {
    // Counted in every frame, before the return below, since a fade could also show while only one
    // of the two is drawn.
    for (const char* part : {"s8_tray", "s8_lid_shut"})
      for (const DrawCommand& c : h.art(part)) halfFaded += c.tint.a > 0.01f && c.tint.a < 0.99f;
    const auto trays = h.art("s8_tray"), boxes = h.art("s8_box_closed");
    if (trays.empty() || boxes.empty()) return;
    ++together;
    const DrawCommand& t = trays.front();
    const DrawCommand& b = boxes.front();
    // Adds at most 1 a frame, when position or size differs by more than 1 on either axis.
    elsewhere += std::abs(t.center.x - b.center.x) > 1 || std::abs(t.center.y - b.center.y) > 1 ||
                 std::abs(t.size.x - b.size.x) > 1 || std::abs(t.size.y - b.size.y) > 1;
  };
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_GT(together, 4 * 20) << "frames of the four boxes closing";
  EXPECT_EQ(elsewhere, 0) << "frames in which the closed box is not where the tray is";
  EXPECT_EQ(halfFaded, 0) << "the tray and the shut lid go in one frame";
}

// The trike rides out through the back door: whatever of it reaches the open door leaf and the jamb beside it is
// drawn under them, so it goes out behind them rather than across the door frame.
TEST_F(Scene8, TheTrikeRidesOutBehindTheDoorLeaf) {
  const std::vector<std::string_view> trike = {"s8_bike", "s8_tyre", "s8_box_stacked", "s8_count_badge", "s9_hair"};
  int riding = 0, doorDrawn = 0, behind = 0, across = 0;
  h.afterFrame = [&] {
    // Watches only the ride, from the next step until next1 has run.
    if (h.count("step scene8.next") == 0 || h.count("step scene8.next1") > 0) return;
    ++riding;
    // The commands are in drawing order: a later one covers an earlier one.
    const auto& all = h.drawn.commands();
    const auto door =
        std::find_if(all.begin(), all.end(), [](const DrawCommand& c) { return c.text == "s8_door_front"; });
    // The frame is already in riding but not in doorDrawn, so a missing door fails the comparison
    // of the two below.
    if (door == all.end()) return;
    ++doorDrawn;
    for (auto c = all.begin(); c != all.end(); ++c) {
      if (c->kind != DrawKind::Art || std::find(trike.begin(), trike.end(), c->text) == trike.end()) continue;
      // Skips parts that do not overlap the door horizontally. With widths 100 and 40, centres 70
      // apart only touch (140 >= 140) and are skipped, while 69 apart overlap.
      if (std::abs(c->center.x - door->center.x) * 2 >= c->size.x + door->size.x) continue;
      if (c < door) ++behind;
      else ++across;
    }
  };
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_GT(riding, 60) << "the ride out takes 1.5 s";
  EXPECT_EQ(doorDrawn, riding) << "the door leaf stands at the screen's right edge all the while";
  // Proves that parts did pass the door, as across would also be 0 if none ever reached it.
  EXPECT_GT(behind, 100) << "parts of the trike passing the door leaf, over the frames of the ride";
  EXPECT_EQ(across, 0) << "parts of the trike drawn over the door leaf";
}

}  // namespace
}  // namespace dtd::test
