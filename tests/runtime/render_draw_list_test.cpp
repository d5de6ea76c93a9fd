/*
 * Turns small JSON scenes into draw lists and checks the commands that come out: their order,
 * place, size, tint and kind. The helpers write the JSON, build() boots a fresh harness on it and
 * fills the fixture's list, and the tests read the drawn commands, the upcoming ones or the
 * background from there. The list is a snapshot, so a test that changes an object afterwards has
 * to build it again before looking. Expected places are worked out by hand in logical pixels or
 * taken from the object's world transform.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/RuntimeHarness.h"
#include "runtime/base/Screen.h"
#include "runtime/draw/DrawList.h"
#include "runtime/components/Label.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/SpriteAnimator.h"

namespace dtd::test {
namespace {

// The camera sees 12.8 x 7.2 world units: 100 logical pixels per unit, origin at the screen centre.
std::string scene(const std::string& objects) {
  // The visible height is twice orthographicSize, 7.2 units over 720 logical pixels. A world point
  // (x, y) therefore lands at (640 + 100x, 360 - 100y) while the camera is at the origin, and the
  // expected numbers in the tests follow from this.
  return R"({"objects":[{"name":"cam","components":[{"type":"Camera","orthographicSize":3.6,"background":"#102030"}]})" +
         std::string(objects.empty() ? "" : ",") + objects + "]}";
}

// The text in extra joins the object and the text in sprite joins its Sprite component. Each is
// pasted in behind another field, so it must begin with a comma unless it is empty. The art name
// comes back as the command's text, by which the tests tell commands apart.
std::string sprite(const std::string& name, const std::string& art, int order, const std::string& extra = "",
                   const std::string& sprite = "") {
  return R"({"name":")" + name + "\"" + extra + R"(,"components":[{"type":"Sprite","art":")" + art +
         R"(","sortingOrder":)" + std::to_string(order) + sprite + "}]}";
}

// One list is shared by all builds of a test, while the harness is replaced at each. What build()
// returns is the list's own vector, so a reference kept from it shows the newest build, not the
// one that returned it.
class DrawListTest : public ::testing::Test {
 protected:
  // A fresh runtime on a scene of these objects, run for some seconds, and its draw list.
  const std::vector<DrawCommand>& build(const std::string& objects, double seconds = 0) {
    harness = std::make_unique<RuntimeHarness>();
    harness->scenes.add(1, "draw.json", scene(objects));
    harness->boot(1);
    harness->run(seconds);
    list.build(*harness->rt);
    return list.commands();
  }
  // Needs a harness, so either build() has run or the test has made one itself.
  RuntimeHarness& h() { return *harness; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands()) out.emplace_back(c.text);
    return out;
  }
  // Declared before the list, so the runtime is still there when the list is destroyed.
  std::unique_ptr<RuntimeHarness> harness;
  DrawList list;
};

TEST_F(DrawListTest, SortingOrderThenHierarchyOrderThenTheUserInterface) {
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> order;
  };
  // Object names and art names differ here, and the expected order is in art names. In the last
  // case "far" sits at x = 20, which is pixel 2640 on a screen 1280 wide, and "under-inactive" is
  // active itself but has an inactive parent.
  const Case cases[] = {
      {"lower sorting order draws first", sprite("a", "front", 5) + "," + sprite("b", "back", -3), {"back", "front"}},
      {"ties keep hierarchy order", sprite("a", "one", 2) + "," + sprite("b", "two", 2) + "," + sprite("c", "three", 2),
       {"one", "two", "three"}},
      {"a child comes right after its parent in the hierarchy",
       R"({"name":"p","components":[{"type":"Sprite","art":"parent","sortingOrder":1}],"children":[)" +
           sprite("k", "child", 1) + "]}," + sprite("q", "later", 1),
       {"parent", "child", "later"}},
      {"the user-interface layer is over every world sorting order",
       R"({"name":"ui","components":[{"type":"UiRect","center":[100,100],"size":[50,50]},{"type":"UiImage","art":"panel"}]},)" +
           sprite("w", "world", 1000),
       {"world", "panel"}},
      {"hidden, inactive, scaled-to-nothing and off-screen things are left out",
       sprite("shown", "shown", 0) + "," + sprite("hidden", "hidden", 0, "", R"(,"tint":[1,1,1,0])") + "," +
           sprite("off", "inactive", 0, R"(,"active":false)") + "," + sprite("flat", "flat", 0, R"(,"scale":[0,0,1])") +
           "," + sprite("far", "far", 0, R"(,"position":[20,0])") + "," +
           R"({"name":"gone","active":false,"children":[)" + sprite("kid", "under-inactive", 0) + "]}",
       {"shown"}},
  };
  for (const Case& c : cases) {
    build(c.objects);
    EXPECT_EQ(texts(), c.order) << c.what;
  }
}

TEST_F(DrawListTest, ArtLeftOutForNowIsListedAsUpcomingAtItsSize) {
  // Each object is missing from the drawn list for a different reason, and the animator adds a
  // frame whose turn has not come. Its first frame, f0, is on screen already and so is not
  // upcoming, while f1 is.
  build(sprite("shown", "shown", 0) + "," + sprite("hidden", "hidden", 0, "", R"(,"tint":[1,1,1,0])") + "," +
        sprite("off", "inactive", 0, R"(,"active":false,"scale":[2,1,1])") + "," +
        sprite("flat", "flat", 0, R"(,"scale":[0,0,1])") + "," + sprite("far", "far", 0, R"(,"position":[20,0])") + "," +
        R"({"name":"gone","active":false,"children":[)" + sprite("kid", "under-inactive", 0) + "]}," +
        R"({"name":"a","components":[{"type":"Sprite","art":"f0"},{"type":"SpriteAnimator","playing":true,)"
        R"("clips":[{"name":"main","frames":["f0","f1"],"rate":10}]}]},)"
        R"({"name":"plain","components":[{"type":"Sprite"}]},)"
        R"({"name":"later","components":[{"type":"UiRect","center":[300,100],"size":[200,40]},)"
        R"({"type":"UiImage","art":"panel","shown":false}]})");
  std::vector<std::string> upcoming;
  for (const DrawCommand& c : list.upcoming()) upcoming.emplace_back(c.text);
  EXPECT_EQ(upcoming, (std::vector<std::string>{"hidden", "inactive", "far", "under-inactive", "f1", "panel"}))
      << "what may show later, but nothing scaled to nothing, no plain box and nothing drawn now";
  // Stops the test on a wrong count, since the lines below index up to 5.
  ASSERT_EQ(list.upcoming().size(), 6u);
  // The inactive sprite is one unit wide at scale 2, so 200 pixels; the panel's 200 further down
  // comes straight from its UiRect.
  EXPECT_NEAR(list.upcoming()[1].size.x, 200, 1e-3) << "at the size it would be drawn";
  EXPECT_EQ(list.upcoming()[1].kind, DrawKind::Art);
  EXPECT_NEAR(list.upcoming()[5].size.x, 200, 1e-3);
  // The empty text is the sprite without art: it is drawn, but has no art to list as upcoming.
  EXPECT_EQ(texts(), (std::vector<std::string>{"shown", "f0", ""})) << "the drawn list is as before";
}

TEST_F(DrawListTest, WorldSpritesGoThroughTheMainCamera) {
  const auto& cmds = build(sprite("s", "box", 0, R"(,"position":[1,0.5],"rotation":30,"scale":[-2,1,1])",
                                  R"(,"size":[1.5,0.5],"tint":[1,0.5,0.25,0.75])"));
  ASSERT_EQ(cmds.size(), 1u);
  const DrawCommand& c = cmds[0];
  EXPECT_EQ(c.kind, DrawKind::Art);
  // From position (1, 0.5): 640 + 100 * 1 = 740 and 360 - 100 * 0.5 = 310. The width is 1.5 * 2 *
  // 100 = 300; the minus sign of the scale goes into flipX and never into the size.
  EXPECT_NEAR(c.center.x, 740, 1e-3);
  EXPECT_NEAR(c.center.y, 310, 1e-3) << "world y up, screen y down";
  EXPECT_NEAR(c.size.x, 300, 1e-3);
  EXPECT_NEAR(c.size.y, 50, 1e-3);
  EXPECT_TRUE(c.flipX) << "a negative scale mirrors the art";
  EXPECT_FALSE(c.flipY);
  EXPECT_NEAR(c.angle, -30, 1e-4) << "counter-clockwise in the world is clockwise on screen";
  EXPECT_EQ(c.tint, (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(list.background(), (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));

  // No frame runs between the move and the build, so the list must read the camera where it is
  // now. Relative to it the sprite is at (-1, 1.5), which gives 640 - 100 = 540 and 360 - 150 =
  // 210.
  h().obj("cam").setLocalPosition({2, -1, -10});
  list.build(*h().rt);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_NEAR(list.commands()[0].center.x, 540, 1e-3) << "the camera moved right, the sprite moves left";
  EXPECT_NEAR(list.commands()[0].center.y, 210, 1e-3);
}

TEST_F(DrawListTest, AChildDrawsWithItsParentsTransform) {
  // The parent's scale of 2 stretches the child's offset as well as its size: x is 1 + 2 * 0.5 = 2
  // units, so pixel 840, and the one-unit sprite becomes 200 wide. The parent has no sprite, which
  // leaves a single command.
  const auto& cmds = build(R"({"name":"p","position":[1,1],"scale":[2,2,1],"components":[],"children":[)" +
                           sprite("k", "kid", 0, R"(,"position":[0.5,0])") + "]}");
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_NEAR(cmds[0].center.x, 840, 1e-3);
  EXPECT_NEAR(cmds[0].center.y, 260, 1e-3);
  EXPECT_NEAR(cmds[0].size.x, 200, 1e-3);
}

TEST_F(DrawListTest, ThePivotIsWhereTheObjectSitsInTheSprite) {
  struct Case {
    const char* what;
    std::string transform, pivot;
    Vec2 center;
  };
  // The bar is 2 by 0.5 units and its object sits at pixel (740, 360). With the pivot on the left
  // edge the middle lies one unit to the right, at 840; with the pivot in the bottom corner it is
  // also 0.25 units higher, at 335. Turned by 90 degrees that one unit points up, to y = 260, and
  // at half scale it shrinks to 50 pixels, to x = 790.
  const Case cases[] = {
      {"the default pivot is the middle", R"(,"position":[1,0])", "", {740, 360}},
      {"middle of the left edge", R"(,"position":[1,0])", R"(,"pivot":[0,0.5])", {840, 360}},
      {"bottom left corner, y up", R"(,"position":[1,0])", R"(,"pivot":[0,0])", {840, 335}},
      {"the offset turns with the object", R"(,"position":[1,0],"rotation":90)", R"(,"pivot":[0,0.5])", {740, 260}},
      {"and scales with it", R"(,"position":[1,0],"scale":[0.5,1,1])", R"(,"pivot":[0,0.5])", {790, 360}},
  };
  for (const Case& c : cases) {
    const auto& cmds = build(sprite("bar", "bar", 0, c.transform, R"(,"size":[2,0.5])" + c.pivot));
    ASSERT_EQ(cmds.size(), 1u) << c.what;
    EXPECT_NEAR(cmds[0].center.x, c.center.x, 1e-3) << c.what;
    EXPECT_NEAR(cmds[0].center.y, c.center.y, 1e-3) << c.what;
  }
}

TEST_F(DrawListTest, AnAnimatorShowsItsCurrentFrame) {
  const std::string animated =
      R"({"name":"a","components":[{"type":"Sprite","art":"still"},{"type":"SpriteAnimator","playing":true,)"
      R"("clips":[{"name":"main","frames":["f0","f1","f2"],"rate":10}]}]})";
  // At 10 frames a second each frame lasts 0.1 seconds, so 0.15 seconds falls in the middle of the
  // second one.
  build(animated, 0.15);
  EXPECT_EQ(texts(), std::vector<std::string>{"f1"});

  h().obj("a").get<SpriteAnimator>()->stop();
  // Long enough for five more frames, so an animator still running would have left f1.
  h().run(0.5);
  list.build(*h().rt);
  EXPECT_EQ(texts(), std::vector<std::string>{"f1"}) << "a stopped animator keeps its frame";

  h().obj("a").get<SpriteAnimator>()->setEnabled(false);
  list.build(*h().rt);
  EXPECT_EQ(texts(), std::vector<std::string>{"still"}) << "without a live animator the sprite's own art shows";
}

TEST_F(DrawListTest, UserInterfaceImagesFillFromTheLeft) {
  const auto& cmds = build(
      R"({"name":"bar","components":[{"type":"UiRect","center":[300,100],"size":[200,40]},)"
      R"({"type":"UiImage","art":"bar","fillAmount":0.25,"tint":[0,1,0,1]}]},)"
      R"({"name":"off","components":[{"type":"UiRect"},{"type":"UiImage","art":"unseen","shown":false}]},)"
      R"({"name":"empty","components":[{"type":"UiRect"},{"type":"UiImage","art":"none","fillAmount":0}]})");
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].text, "bar");
  // The rect spans x from 200 to 400. A quarter of it is 50 pixels wide and keeps the left edge at
  // 200, which puts its middle at 225; the height is untouched. The image not shown and the one
  // filled to 0 give no command at all.
  EXPECT_NEAR(cmds[0].center.x, 225, 1e-3);
  EXPECT_NEAR(cmds[0].size.x, 50, 1e-3);
  EXPECT_NEAR(cmds[0].size.y, 40, 1e-3);
  EXPECT_FLOAT_EQ(cmds[0].fill, 0.25f);
}

TEST_F(DrawListTest, TintPassesThroughAndAButtonThatCannotBePressedIsDimmed) {
  struct Case {
    const char* what;
    std::string objects;
    Color tint;
  };
  // The dimming multiplies red, green and blue by 0.6 and leaves alpha alone: (1, 0.5, 1, 1)
  // becomes (0.6, 0.3, 0.6, 1).
  const Case cases[] = {
      {"a world sprite keeps its tint", sprite("s", "s", 0, "", R"(,"tint":[0.2,0.4,0.6,0.5])"), {0.2f, 0.4f, 0.6f, 0.5f}},
      {"a pressable button is as tinted",
       R"({"name":"b","components":[{"type":"UiRect"},{"type":"UiImage","art":"b","tint":[1,0.5,1,1]},{"type":"Button"}]})",
       {1, 0.5f, 1, 1}},
      {"a button that cannot be pressed is darker, not more transparent",
       R"({"name":"b","components":[{"type":"UiRect"},{"type":"UiImage","art":"b","tint":[1,0.5,1,1]},)"
       R"({"type":"Button","tappable":false}]})",
       {0.6f, 0.3f, 0.6f, 1}},
  };
  for (const Case& c : cases) {
    const auto& cmds = build(c.objects);
    ASSERT_EQ(cmds.size(), 1u) << c.what;
    EXPECT_NEAR(cmds[0].tint.r, c.tint.r, 1e-6) << c.what;
    EXPECT_NEAR(cmds[0].tint.g, c.tint.g, 1e-6) << c.what;
    EXPECT_NEAR(cmds[0].tint.b, c.tint.b, 1e-6) << c.what;
    EXPECT_NEAR(cmds[0].tint.a, c.tint.a, 1e-6) << c.what;
  }
}

TEST_F(DrawListTest, LabelsInTheWorldAndInTheUserInterface) {
  const auto& cmds = build(
      R"({"name":"w","position":[0,1],"components":[{"type":"Label","text":"world","size":0.5,"sortingOrder":3}]},)" +
      sprite("over", "over", 4) + "," +
      R"({"name":"u","components":[{"type":"UiRect","center":[50,60]},{"type":"Label","text":"menu","size":30}]})");
  // A world label sorts among the sprites, so order 3 goes under the sprite of order 4, while the
  // label on a UiRect comes after both. The assertion also guards the indexing below.
  ASSERT_EQ(texts(), (std::vector<std::string>{"world", "over", "menu"}));
  EXPECT_EQ(cmds[0].kind, DrawKind::Text);
  EXPECT_NEAR(cmds[0].size.y, 50, 1e-3) << "world labels are sized in world units";
  EXPECT_NEAR(cmds[0].center.y, 260, 1e-3);
  EXPECT_NEAR(cmds[2].size.y, 30, 1e-3) << "user-interface labels in logical pixels";
  EXPECT_EQ(cmds[2].center, (Vec2{50, 60}));
}

TEST_F(DrawListTest, TiledSpritesCarryTheirScaleAndScroll) {
  const auto& cmds = build(sprite("belt", "belt", 0, R"(,"scale":[0.5,1,1])",
                                  R"(,"size":[20,1],"tiled":true,"textureOffset":[0.25,0])"));
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_TRUE(cmds[0].tiled);
  // The object's scale of 0.5 acts on x only: 0.5 * 100 = 50 pixels a unit across and 100 down.
  // The texture offset is handed on as the scroll unchanged.
  EXPECT_NEAR(cmds[0].unit.x, 50, 1e-3) << "logical pixels per world unit, with the object's scale";
  EXPECT_NEAR(cmds[0].unit.y, 100, 1e-3);
  EXPECT_EQ(cmds[0].scroll, (Vec2{0.25f, 0}));
}

TEST_F(DrawListTest, ParticlesDrawAtTheirSortingOrder) {
  // The settings make the particles predictable: speed 0 keeps all three at the emitter, a
  // lifetime of 5 outlasts the run of 0.1 seconds, and equal start and end sizes make their age
  // irrelevant. Order 2 puts them between the sprites of order 1 and 3.
  build(sprite("low", "low", 1) + "," + sprite("high", "high", 3) + "," +
            R"({"name":"fx","components":[{"type":"ParticleSystem","sortingOrder":2,"playOnAwake":true,"burst":3,)"
            R"("speed":0,"lifetime":5,"startSize":0.2,"endSize":0.2,"startColor":[1,0,0,1],"endColor":[1,0,0,1]}]})",
        0.1);
  std::vector<DrawKind> kinds;
  for (const DrawCommand& c : list.commands()) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::Art, DrawKind::Disc, DrawKind::Disc, DrawKind::Disc, DrawKind::Art}));
  EXPECT_EQ(list.commands()[1].center, (Vec2{640, 360}));
  EXPECT_NEAR(list.commands()[1].size.x, 20, 1e-3) << "the start size, 0.2 world units";
}

// An object named name with a sprite of art name, its transform in extra, and these children.
std::string node(const std::string& name, const std::string& extra, const std::string& children = "") {
  // Art and object share one name, so a command's text leads back to its object. The sorting order
  // is 0 throughout, which leaves the hierarchy alone to decide the drawing order.
  return R"({"name":")" + name + "\"" + extra + R"(,"components":[{"type":"Sprite","art":")" + name +
         R"(","sortingOrder":0}],"children":[)" + children + "]}";
}

// Every drawn sprite sits where its object's own world transform puts it, seen through the fixture's camera.
void expectDrawnAtTheirObjects(const DrawList& list, const Runtime& rt) {
  // Holds only for one-unit sprites with centred pivots, whose art is named after their object,
  // under the camera at the origin. An empty list would pass without a single check, so the
  // callers compare texts() first.
  for (const DrawCommand& c : list.commands()) {
    SCOPED_TRACE(std::string(c.text));
    const Object& o = rt.find(c.text);
    const Vec3 p = o.worldPosition(), s = o.worldScale();
    EXPECT_NEAR(c.center.x, 640 + 100 * p.x, 1e-3);
    EXPECT_NEAR(c.center.y, 360 - 100 * p.y, 1e-3);
    // World scale may be negative; the size takes its magnitude and the flips its sign, each axis
    // by itself.
    EXPECT_NEAR(c.size.x, 100 * std::abs(s.x), 1e-3);
    EXPECT_NEAR(c.size.y, 100 * std::abs(s.y), 1e-3);
    EXPECT_EQ(c.flipX, s.x < 0);
    EXPECT_EQ(c.flipY, s.y < 0);
    EXPECT_NEAR(c.angle, -o.worldEuler().z, 1e-3);
  }
}

TEST_F(DrawListTest, NestedObjectsDrawWithTheWholeChainOfParents) {
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> drawn;
  };
  // In the second case d follows the branch b, c but belongs to a. Its offset (0, 0.5) is doubled
  // and turned by 90 degrees to (-1, 0), so it sits at (-2, 1), pixel (440, 260). A transform left
  // over from c would put it elsewhere.
  const Case cases[] = {
      {"a chain turned, stretched and mirrored at every level",
       node("a", R"(,"position":[1,0.5],"rotation":30,"scale":[1.5,0.5,1])",
            node("b", R"(,"position":[0.4,-0.2],"rotation":-75,"scale":[-1,2,1])",
                 node("c", R"(,"position":[0.3,0.3],"rotation":140,"scale":[0.8,-0.6,1])",
                      node("d", R"(,"position":[-0.5,0.2],"rotation":10,"scale":[1.2,1.1,1])")))),
       {"a", "b", "c", "d"}},
      {"a sibling after a deep branch hangs from its own parent, not the branch's end",
       node("a", R"(,"position":[-1,1],"rotation":90,"scale":[2,2,1])",
            node("b", R"(,"position":[0.5,0],"rotation":45)", node("c", R"(,"position":[0.5,0],"scale":[3,1,1])")) +
                "," + node("d", R"(,"position":[0,0.5])")) +
           "," + node("e", R"(,"position":[-2,-1],"rotation":-20)"),
       {"a", "b", "c", "d", "e"}},
      {"an inactive parent hides its branch but not its siblings",
       node("a", R"(,"position":[0.5,0.5])",
            node("b", R"(,"active":false,"position":[1,0],"rotation":60)", node("c", R"(,"position":[1,0])")) + "," +
                node("d", R"(,"position":[0,-1],"rotation":15)")),
       {"a", "d"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    build(k.objects);
    EXPECT_EQ(texts(), k.drawn);
    expectDrawnAtTheirObjects(list, *h().rt);
  }
}

TEST_F(DrawListTest, AnObjectMovedToAnotherParentDrawsUnderItsNewOne) {
  build(node("a", R"(,"position":[1,1],"rotation":90,"scale":[2,1,1])",
             node("b", R"(,"position":[1,0],"rotation":30)", node("c", R"(,"position":[0.5,0.5])"))) +
        "," + node("e", R"(,"position":[-2,0])"));
  Object& c = h().rt->find("c");
  // With false, c keeps its local offset (0.5, 0.5) and not its place in the world, so under e it
  // moves to (-1.5, 0.5), pixel (490, 310).
  c.setParent(&h().rt->find("e"), false);
  // Turning the old parent's branch after the move shows that c no longer follows it; only a and b
  // may change.
  h().rt->find("a").setLocalEuler({0, 0, -45});
  h().run(0.1);
  list.build(*h().rt);
  EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "e", "c"}));
  expectDrawnAtTheirObjects(list, *h().rt);
  EXPECT_NEAR(list.commands()[3].center.x, 640 + 100 * (-2 + 0.5), 1e-3);
  EXPECT_NEAR(list.commands()[3].center.y, 360 - 100 * 0.5, 1e-3);
}

TEST_F(DrawListTest, TheFirstSpriteNotBeingRemovedIsTheOneDrawn) {
  build(sprite("s", "first", 0));
  Object& o = h().rt->find("s");
  o.add<Sprite>().art = "second";
  list.build(*h().rt);
  EXPECT_EQ(texts(), std::vector<std::string>{"first"});
  // No frame runs before the next build, so the component is merely marked for removal or already
  // gone, and in both cases the second sprite must take over at once.
  o.components().front()->remove();
  list.build(*h().rt);
  EXPECT_EQ(texts(), std::vector<std::string>{"second"});
}

TEST_F(DrawListTest, NoCameraDrawsOnlyTheUserInterface) {
  // Written out by hand because scene(), and build() with it, would add a camera. Without one, the
  // world sprite is dropped and the background falls back to opaque black.
  harness = std::make_unique<RuntimeHarness>();
  h().scenes.add(1, "nocam.json",
                 R"({"objects":[)" + sprite("s", "world", 0) +
                     R"(,{"name":"u","components":[{"type":"UiRect"},{"type":"UiImage","art":"ui"}]}]})");
  h().boot(1);
  list.build(*h().rt);
  EXPECT_EQ(texts(), std::vector<std::string>{"ui"});
  EXPECT_EQ(list.background(), (Color{0, 0, 0, 1}));
}

// After a scene change the new scene is drawn from its first frame on, under a fade over the whole screen that
// thins every frame and is gone a quarter second in; the scene a run boots into, and a load refused, fade nothing.
TEST_F(DrawListTest, ASceneChangeFadesInOverTheNewScenesFirstFrames) {
  harness = std::make_unique<RuntimeHarness>();
  h().scenes.add(1, "one.json", scene(sprite("a", "first", 0)));
  h().scenes.add(2, "two.json", scene(sprite("b", "second", 0)));
  h().boot(1);
  // Builds the list anew at each call and returns its last command if that is a box over the whole
  // screen, otherwise null. Only the last is looked at, since the fade lies over everything else.
  // Both scenes keep a sprite in view, so back() has something to return, and the pointer is good
  // until the next call.
  const auto fade = [&]() -> const DrawCommand* {
    list.build(*h().rt);
    const DrawCommand& last = list.commands().back();
    const bool covers = last.kind == DrawKind::Box && last.center.x == kScreenWidth / 2 &&
                        last.center.y == kScreenHeight / 2 && last.size.x == kScreenWidth &&
                        last.size.y == kScreenHeight;
    return covers ? &last : nullptr;
  };
  EXPECT_EQ(fade(), nullptr) << "the first scene of a run";
  h().run(1);
  EXPECT_EQ(fade(), nullptr);

  h().rt->loadScene(2);
  h().frame();
  // Read after the frame that carried out the load, so the fade is timed from the new scene's
  // first frame.
  const double loadedAt = h().rt->time();
  // Above any alpha, so the first comparison in the loop holds for whatever the fade starts with.
  float before = 2;
  int faded = 0;
  while (const DrawCommand* f = fade()) {
    EXPECT_EQ(texts().front(), "second") << "the new scene is drawn under it, not held back";
    EXPECT_LT(f->tint.a, before) << "it thins every frame";
    // Alpha is set to 1 for the comparison, as it changes from frame to frame and is checked by
    // itself.
    EXPECT_EQ((Color{f->tint.r, f->tint.g, f->tint.b, 1}), kSceneFadeColor);
    if (faded == 0) {
      EXPECT_GT(f->tint.a, 0.7f) << "the cut itself is dimmed";
      EXPECT_LT(f->tint.a, 1) << "but the new scene shows through from its first frame";
    }
    before = f->tint.a;
    ++faded;
    h().frame();
  }
  EXPECT_GT(faded, 10);
  // The clock now stands at the first frame without a fade; the 1e-9 allows for rounding in the
  // summed frame times.
  EXPECT_LE(h().rt->time() - loadedAt, 0.25 + 1e-9) << "gone by a quarter second";
  h().run(1);
  EXPECT_EQ(fade(), nullptr);

  h().rt->loadScene(7);  // no scene there: refused, and the scene stays as it was
  h().frame();
  EXPECT_EQ(fade(), nullptr);
}

}  // namespace
}  // namespace dtd::test
