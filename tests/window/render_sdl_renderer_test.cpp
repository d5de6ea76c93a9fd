/*
 * Draws small scenes through SdlRenderer onto a surface in memory and checks the outcome by
 * reading single pixels back. The fixture writes its own SVG art to a folder, boots a scene made
 * of JSON fragments, builds a DrawList from the live objects and has the renderer paint it; a test
 * then changes an object, redraws and reads again. Counts of rasterised art and the harness's
 * error lines show what work was done and what was reported. The last tests leave the fixture
 * aside and check the SVG area parser and the art cache directly.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "runtime/TempPath.h"
#include "runtime/components/Camera.h"
#include "runtime/draw/DrawList.h"
#include "runtime/components/Sprite.h"
#include "backends/sdl/SdlArtCache.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/raster/SvgBox.h"

namespace dtd::test {
namespace {

// Alpha is left out, as the tests compare only what shows on the surface. Equality is exact in
// each channel, and != follows from it.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Lets a failed expectation print the colour as numbers.
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// The surface must have four bytes to a pixel, and x and y must lie inside it, as neither is
// checked. Rows are stepped by pitch, which may be larger than w * 4.
Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4), s->format, &r,
             &g, &b);
  return {r, g, b};
}

// The tolerance is inclusive and holds for each channel by itself: with 3, 128 matches 125 to 131.
bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// One world unit of art (200 art units): red on the left half, blue on the right.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
                      R"(<rect x="0" y="0" width="100" height="200" fill="#ff0000"/>)"
                      R"(<rect x="100" y="0" width="100" height="200" fill="#0000ff"/></svg>)";
// No width or height here, only a viewBox: 100 art units are half a world unit, so a sprite
// without a size of its own is 50 pixels wide at the fixture's camera.
const char* kWhite = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#fff"/></svg>)";
const char* kGreen = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="#00ff00"/></svg>)";

// Art of the test's own in a folder of its own; a software renderer on a surface of any size; a camera that sees
// 100 logical pixels per world unit, on black-blue ground.
class RendererTest : public ::testing::Test {
 protected:
  // The folder bears the test's name, so tests run side by side do not overwrite each other's art;
  // whatever an earlier run left there goes first.
  void SetUp() override {
    assets = tempPath(std::string("dtd-render-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets + "/art");
    // The file's name is the id a sprite gives as its art: "halves" is read from art/halves.svg.
    for (const auto& [id, svg] : {std::pair{"halves", kHalves}, {"white", kWhite}, {"green", kGreen}})
      std::ofstream(assets + "/art/" + id + ".svg") << svg;
  }
  // The order matters: the renderer's textures belong to the SDL renderer, which in turn paints on
  // the surface, so each goes before what it stands on.
  void TearDown() override {
    renderer.reset();
    soft.reset();
    surface.reset();
    std::filesystem::remove_all(assets);
  }
  // Takes the scene's objects as JSON joined by commas, without the camera, which is put before
  // them. The surface returned stays the fixture's and lives until TearDown or another draw. At
  // 1280 by 720 the world point (x, y) falls on pixel (640 + 100x, 360 - 100y).
  SDL_Surface* draw(const std::string& objects, int w = 1280, int h = 720) {
    h_.scenes.add(1, "r.json",
                  R"({"objects":[{"name":"cam","components":[{"type":"Camera","orthographicSize":3.6,"background":"#000040"}]})" +
                      std::string(objects.empty() ? "" : ",") + objects + "]}");
    h_.boot(1);
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    soft.reset(SDL_CreateSoftwareRenderer(surface.get()));
    // The log is the harness's own, so what the renderer reports turns up in h_.errors().
    renderer = std::make_unique<SdlRenderer>(soft.get(), assets, h_.rt->log());
    redraw();
    return surface.get();
  }
  // Builds the list anew from the objects as they stand, so a test's change shows without a game
  // frame being run. SDL may hold drawing back until it is presented, so pixels are read only
  // after that.
  void redraw() {
    list.build(*h_.rt);
    renderer->draw(list, {});
    SDL_RenderPresent(soft.get());
  }
  // extra goes into the object itself (position, active), fields into its Sprite component (size,
  // tint). Either is empty or starts with its own comma.
  static std::string sprite(const std::string& name, const std::string& art, const std::string& extra,
                            const std::string& fields) {
    return R"({"name":")" + name + "\"" + extra + R"(,"components":[{"type":"Sprite","art":")" + art + "\"" + fields + "}]}";
  }

  SdlLibrary sdl;  // the font library, for the placeholder's label
  std::string assets;
  Harness h_;
  DrawList list;
  SdlSurfacePtr surface;
  SdlRendererPtr soft;
  std::unique_ptr<SdlRenderer> renderer;
};

// The camera's #000040 is {0, 0, 64}, so ground can be told from the pure black of the letterbox
// bars.
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGround{0, 0, 64}, kBar{0, 0, 0}, kGreenish{0, 255, 0};

// The green sprite comes first in the scene but has the higher sorting order, so painting in scene
// order would fail. It covers x 615 to 665 and the white one 540 to 740, which leaves x 560 to the
// white.
TEST_F(RendererTest, PaintsInTheListsOrder) {
  SDL_Surface* s = draw(sprite("g", "green", "", R"(,"sortingOrder":2)") + "," +
                        sprite("w", "white", "", R"(,"sortingOrder":1,"size":[2,2])"));
  EXPECT_EQ(pixel(s, 640, 360), kGreenish) << "the higher sorting order on top";
  EXPECT_EQ(pixel(s, 640 - 80, 360), (Rgb{255, 255, 255})) << "the lower one shows around it";
  EXPECT_EQ(pixel(s, 100, 100), kGround);
}

TEST_F(RendererTest, TintModulatesColourAndAlpha) {
  SDL_Surface* s = draw(sprite("a", "white", R"(,"position":[-2,0])", R"(,"tint":[0,1,0,1])") + "," +
                        sprite("b", "white", R"(,"position":[2,0])", R"(,"tint":[1,1,1,0.5])"));
  // White times the tint {0, 1, 0} is pure green. The other sprite, at alpha 0.5, mixes with the
  // ground: 255 / 2 is about 128 in red and green, and (255 + 64) / 2 about 160 in blue.
  EXPECT_EQ(pixel(s, 440, 360), kGreenish);
  EXPECT_TRUE(near(pixel(s, 840, 360), {128, 128, 160})) << pixel(s, 840, 360) << ": half white over the ground";
}

TEST_F(RendererTest, TiledArtRepeatsAtItsNaturalSizeAndScrolls) {
  SDL_Surface* s = draw(sprite("belt", "halves", "", R"(,"size":[4,1],"tiled":true)"));
  // The sprite spans x 440..840; each 100-pixel repeat is red then blue.
  for (const int x : {445, 545, 645, 745}) EXPECT_EQ(pixel(s, x, 360), kRed) << x;
  for (const int x : {495, 595, 695, 795}) EXPECT_EQ(pixel(s, x, 360), kBlue) << x;
  EXPECT_EQ(pixel(s, 430, 360), kGround) << "clipped to the sprite";
  EXPECT_EQ(pixel(s, 850, 360), kGround);
  // The offset counts in repeats, not pixels: 0.5 of a 100-pixel repeat is 50 pixels, so x 445 now
  // shows what stood at 495.
  h_.obj("belt").get<Sprite>()->textureOffset = {0.5f, 0};
  redraw();
  EXPECT_EQ(pixel(s, 445, 360), kBlue) << "half a repeat scrolled: the art moved left";
  EXPECT_EQ(pixel(s, 495, 360), kRed);
}

TEST_F(RendererTest, RotationFlipAndFill) {
  SDL_Surface* s = draw(sprite("turned", "halves", R"(,"position":[-3,0],"rotation":90)", R"(,"size":[2,1])") + "," +
                        sprite("flipped", "halves", R"(,"position":[3,0],"scale":[-1,1,1])", "") + "," +
                        R"({"name":"ui","components":[{"type":"UiRect","center":[640,100],"size":[200,100]},)"
                        R"({"type":"UiImage","art":"halves","fillAmount":0.5}]})");
  // The turned sprite, 200 by 100 before its turn, now spans y 260 to 460 around x 340, so 300 and
  // 420 lie in different halves.
  EXPECT_EQ(pixel(s, 340, 300), kBlue) << "turned a quarter counter-clockwise: the right half is on top";
  EXPECT_EQ(pixel(s, 340, 420), kRed);
  EXPECT_EQ(pixel(s, 910, 360), kBlue) << "mirrored: blue on the left";
  EXPECT_EQ(pixel(s, 970, 360), kRed);
  // The image spans x 540 to 740 and is filled up to 640. Had the whole art been squeezed into
  // that half, blue would start at 590 and x 630 would not be red.
  EXPECT_EQ(pixel(s, 560, 100), kRed) << "the filled half shows the art's left half, not all of it squeezed";
  EXPECT_EQ(pixel(s, 630, 100), kRed);
  EXPECT_EQ(pixel(s, 660, 100), kGround) << "the unfilled half is empty";
}

TEST_F(RendererTest, TheGameAreaIsLetterboxedIntoAnyOutput) {
  // The scale is 1000 / 1280 = 0.78, so the game area is 562 pixels high with bars of about 219
  // above and below. The sprite reaches 39 pixels from the centre: 36 is inside, 42 outside.
  SDL_Surface* s = draw(sprite("w", "white", "", R"(,"size":[1,1])"), 1000, 1000);
  EXPECT_EQ(pixel(s, 500, 100), kBar) << "black bars above and below";
  EXPECT_EQ(pixel(s, 500, 900), kBar);
  EXPECT_EQ(pixel(s, 20, 500), kGround);
  EXPECT_EQ(pixel(s, 500, 500), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixel(s, 500 + 36, 500), (Rgb{255, 255, 255})) << "100 logical pixels drawn 78 wide";
  EXPECT_EQ(pixel(s, 500 + 42, 500), kGround);
}

TEST_F(RendererTest, MissingArtIsAPlaceholderAndOneErrorLine) {
  SDL_Surface* s = draw(sprite("a", "nowhere", R"(,"position":[-2,0])", R"(,"size":[2,1])") + "," +
                        sprite("b", "nowhere", R"(,"position":[2,0])", R"(,"size":[2,1])"));
  redraw();
  EXPECT_EQ(h_.errors(), std::vector<std::string>{"art missing: " + assets + "/art/nowhere.svg"})
      << "one line for the id, however often it is drawn";
  EXPECT_NE(pixel(s, 440 - 80, 360 - 40), kGround) << "a coloured box where the art would be";
  EXPECT_EQ(pixel(s, 440 - 110, 360), kGround);
  // A plain box would give one or two colours along this row; the smoothed edges of the label's
  // letters give more.
  std::set<int> colours;
  for (int x = 340; x < 540; ++x) {
    const Rgb c = pixel(s, x, 360);
    colours.insert(c.r << 16 | c.g << 8 | c.b);
  }
  EXPECT_GT(colours.size(), 3u) << "with the art id written in it";
}

TEST_F(RendererTest, ArtThatShowsLaterIsMadeAfterTheFirstFrameAndReportedOnlyWhenDrawn) {
  // One sprite of each sort: drawn at once, inactive, active but far off screen at x 2640, and
  // inactive with no file behind its art. The last adds nothing to the rasterised count.
  draw(sprite("w", "white", "", "") + "," + sprite("later", "green", R"(,"active":false)", R"(,"size":[2,2])") + "," +
       sprite("far", "halves", R"(,"position":[20,0])", "") + "," +
       sprite("lost", "nowhere", R"(,"active":false)", ""));
  EXPECT_EQ(renderer->arts().rasterised(), 1) << "the first frame waits only for the art it draws";
  renderer->prepareUpcoming();
  EXPECT_EQ(renderer->arts().rasterised(), 3) << "then the two that may show later";
  renderer->prepareUpcoming();
  EXPECT_EQ(renderer->arts().rasterised(), 3) << "once";
  EXPECT_EQ(h_.errors(), std::vector<std::string>{}) << "missing art that is not drawn is not reported yet";
  h_.obj("later").setActive(true);
  h_.obj("lost").setActive(true);
  redraw();
  EXPECT_EQ(pixel(surface.get(), 640 + 80, 360), kGreenish) << "the art shows as soon as it is active";
  EXPECT_EQ(renderer->arts().rasterised(), 3) << "without being rasterised then";
  EXPECT_EQ(h_.errors(), std::vector<std::string>{"art missing: " + assets + "/art/nowhere.svg"});
}

// A draw whose art is not made by its deadline paints nothing, so the picture shown stays whole; the next draw that
// may wait shows the new art.
TEST_F(RendererTest, ADrawWhoseArtIsNotMadeInTimeLeavesThePictureShown) {
  SDL_Surface* s = draw(sprite("w", "white", "", R"(,"size":[2,2])"));
  ASSERT_EQ(pixel(s, 640, 360), (Rgb{255, 255, 255}));
  h_.obj("w").get<Sprite>()->art = "green";
  // The list is built by hand here because redraw() sets no deadline. A deadline of now has passed
  // by the time the art is wanted, so the green art is bound to be late.
  list.build(*h_.rt);
  EXPECT_FALSE(renderer->draw(list, {}, SdlRenderer::Paint::Always, std::chrono::steady_clock::now()));
  EXPECT_TRUE(renderer->held());
  SDL_RenderPresent(soft.get());
  EXPECT_EQ(pixel(s, 640, 360), (Rgb{255, 255, 255})) << "the picture shown stays";
  EXPECT_EQ(pixel(s, 100, 100), kGround);
  redraw();
  EXPECT_FALSE(renderer->held());
  EXPECT_EQ(pixel(s, 640, 360), kGreenish);
  // Two in all: the white art of the first draw and the green one.
  EXPECT_EQ(renderer->arts().rasterised(), 2) << "the green art handed over by the held draw, made once";
}

// A software surface and a renderer of its own, drawn on from the fixture's art.
struct Canvas {
  // Members are set up in the order they are declared, which this needs: the SDL renderer takes
  // the surface, and SdlRenderer takes the SDL renderer.
  Canvas(const std::string& assets, Log& log)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
        soft(SDL_CreateSoftwareRenderer(surface.get())),
        renderer(std::make_unique<SdlRenderer>(soft.get(), assets, log)) {}
  void draw(const DrawList& list) {
    renderer->draw(list, {});
    SDL_RenderPresent(soft.get());
  }
  // Pixels that differ from the other canvas's in any channel.
  long long differing(const Canvas& other) const {
    // Compares exactly, with no tolerance, over the full size both canvases are made with.
    long long off = 0;
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) off += pixel(surface.get(), x, y) != pixel(other.surface.get(), x, y);
    return off;
  }
  // careful: in this order, so that the renderer's textures go before it, and it before its surface
  SdlSurfacePtr surface;
  SdlRendererPtr soft;
  std::unique_ptr<SdlRenderer> renderer;
};

// The start of the list that stayed the same is kept painted between draws; whatever changes in it, or under it,
// shows in the very next draw, exactly as a renderer that never kept anything paints it.
TEST_F(RendererTest, TheKeptStartShowsEveryChangeInTheNextDraw) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> change;
  };
  // "nothing" is the control: the kept picture must match even when only the mover changes.
  // "under" sorts between the wall and the square, so making it active puts a command into the
  // middle of the kept start.
  const Case cases[] = {
      {"nothing", [](Harness&) {}},
      {"the wall moved", [](Harness& h) { h.obj("wall").setLocalPosition({0.37f, 0, 0}); }},
      {"the camera moved", [](Harness& h) { h.obj("cam").setLocalPosition({0.25f, -0.5f, 0}); }},
      {"the camera zoomed", [](Harness& h) { h.obj("cam").get<Camera>()->orthographicSize = 4; }},
      {"the ground's colour", [](Harness& h) { h.obj("cam").get<Camera>()->background = {0.5f, 0, 0, 1}; }},
      {"the wall's art", [](Harness& h) { h.obj("wall").get<Sprite>()->art = "green"; }},
      {"the square faded", [](Harness& h) { h.obj("square").get<Sprite>()->tint = {1, 1, 1, 0.2f}; }},
      {"the square left", [](Harness& h) { h.obj("square").setActive(false); }},
      {"a sprite came in under the square",
       [](Harness& h) { h.obj("under").setActive(true); }},
  };
  for (const Case& c : cases) {
    Harness h;
    h.scenes.add(1, "kept.json",
                 R"({"objects":[{"name":"cam","components":[{"type":"Camera","orthographicSize":3.6,"background":"#000040"}]},)" +
                     sprite("wall", "halves", "", R"(,"size":[10,6])") + "," +
                     sprite("under", "green", R"(,"active":false,"position":[-3,1])", R"(,"sortingOrder":1)") + "," +
                     sprite("square", "white", R"(,"position":[-3,1])", R"(,"sortingOrder":2,"size":[2,2],"tint":[1,1,1,0.5])") +
                     "," + sprite("mover", "green", "", R"(,"sortingOrder":3)") + "]}");
    h.boot(1);
    Canvas kept(assets, h.rt->log());
    // careful: art is rasterised at the sizes it was drawn at before, so the renderer compared with draws the last
    // list too; it keeps nothing in two draws
    Canvas fresh(assets, h.rt->log());
    DrawList drawn;
    // Draws often enough for the unchanged start to count as steady. The mover sorts last and
    // changes each time, so the start ends just before it, at two commands.
    for (int k = 0; k < 2 * UnchangedPrefix::kSteadyDraws; ++k) {
      h.obj("mover").setLocalPosition({0.1f * static_cast<float>(k), 0, 0});  // moves every draw: never kept
      drawn.build(*h.rt);
      kept.draw(drawn);
    }
    fresh.draw(drawn);
    ASSERT_EQ(kept.renderer->keptCommands(), 2u) << "the wall and the square stayed the same: " << c.what;
    c.change(h);
    h.obj("mover").setLocalPosition({-1, -1, 0});
    drawn.build(*h.rt);
    kept.draw(drawn);
    fresh.draw(drawn);
    // Proves that the picture compared with was painted in full; had both canvases kept a start,
    // they could agree on a stale one.
    ASSERT_EQ(fresh.renderer->keptCommands(), 0u);
    EXPECT_EQ(kept.differing(fresh), 0) << c.what;
  }
}

// Art 30 world units wide (3,000 pixels at the fixture's camera) of one-unit stripes, each of its own colour.
std::string stripes() {
  // Stripe k starts at 200k and has 8k as its red, from 0 to 232, so the colour read at a pixel
  // tells which stripe is there.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 6000 400">)";
  for (int k = 0; k < 30; ++k)
    svg += "<rect x=\"" + std::to_string(200 * k) + R"(" y="0" width="200" height="400" fill="rgb()" +
           std::to_string(8 * k) + ",100,200)\"/>";
  return svg + "</svg>";
}

// How a wide art is drawn, and whether the player makes the upcoming art between two draws.
struct WideCase {
  const char* how;
  const char* fields;
  // When false, nothing is made between the draws, so the next draw itself has to come up with the
  // parts not shown before.
  bool upcomingBetween;
};

class WideArtTest : public RendererTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideArtTest, IsMadeWhereItShowsFirstAndWholeBeforeItMoves) {
  // Written before draw(), which makes the renderer that will look for it.
  std::ofstream(assets + "/art/stripes.svg") << stripes();
  // The middle of stripe k lies at -860 + 100k + 50, which is the 640 + 100k - 1450 read below.
  // Stripes 8 and 21 are cut by the screen's edges, so only 9 to 20 are checked.
  SDL_Surface* s = draw(sprite("wall", "stripes", "", std::string(R"(,"size":[30,2])") + GetParam().fields));
  // The sprite spans x -860..2140 on the 1280-pixel screen: stripes 8 to 21 show.
  for (int k = 9; k <= 20; ++k) EXPECT_EQ(pixel(s, 640 + 100 * k - 1450, 360), (Rgb{8 * k, 100, 200})) << k;
  if (GetParam().upcomingBetween) renderer->prepareUpcoming();
  // Ten units right puts the left edge at 140 and brings in stripes 0 to 10; ten units left,
  // further down, puts it at -1860 and brings in 19 to 29. Between them the two moves show both
  // ends that the first draw left out.
  h_.obj("wall").setLocalPosition({10, 0, 0});
  redraw();
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(pixel(s, 640 + 100 * k - 450, 360), (Rgb{8 * k, 100, 200})) << k;
  h_.obj("wall").setLocalPosition({-10, 0, 0});
  redraw();
  for (int k = 19; k <= 29; ++k) EXPECT_EQ(pixel(s, 640 + 100 * k - 2450, 360), (Rgb{8 * k, 100, 200})) << k;
  EXPECT_EQ(renderer->arts().rasterised(), 1) << "one raster, its rest made once";
}

INSTANTIATE_TEST_SUITE_P(Ways, WideArtTest,
                         ::testing::Values(WideCase{"sprite_whole_after_it_is_shown", "", true},
                                           WideCase{"sprite_whole_by_the_next_draw", "", false},
                                           WideCase{"one_tile_of_a_tiled_sprite", R"(,"tiled":true)", true}),
                         [](const auto& c) { return std::string(c.param.how); });

TEST(SvgBox, ReadsAndCutsThePictureArea) {
  struct Case {
    const char* svg;
    bool ok;
    SvgBox box;
  };
  // The viewBox may be parted by spaces or commas; without one, width and height give a box from
  // 0, 0, with "px" dropped. stroke-width must not pass for width: the third case gives 120, not
  // 6, and the fourth has no box at all.
  const Case cases[] = {
      {R"(<svg viewBox="0 0 360 160" width="360" height="160">)", true, {0, 0, 360, 160}},
      {R"(<?xml version="1.0"?><svg xmlns="x" viewBox="10,20 30,40">)", true, {10, 20, 30, 40}},
      {R"(<svg width="120px" height="80px" stroke-width="6">)", true, {0, 0, 120, 80}},
      {R"(<svg stroke-width="6">)", false, {}},
      {"not svg", false, {}},
  };
  for (const Case& c : cases) {
    SvgBox b;
    EXPECT_EQ(svgBox(c.svg, b), c.ok) << c.svg;
    if (!c.ok) continue;
    EXPECT_EQ(b.x, c.box.x) << c.svg;
    EXPECT_EQ(b.y, c.box.y) << c.svg;
    EXPECT_EQ(b.w, c.box.w) << c.svg;
    EXPECT_EQ(b.h, c.box.h) << c.svg;
  }
  // The cut is read back with svgBox, so the new area must stand in the tag in a form the parser
  // takes. The old width="400" has to go, as it belongs to the whole picture.
  const std::string part = svgPart(R"(<svg xmlns="x" width="400" viewBox="0 0 400 100" height="100"><rect/></svg>)",
                                   {100, 0, 50, 100});
  SvgBox b;
  ASSERT_TRUE(svgBox(part, b)) << part;
  EXPECT_EQ(b.x, 100);
  EXPECT_EQ(b.w, 50);
  EXPECT_NE(part.find("<rect/></svg>"), std::string::npos) << "the picture itself stays";
  EXPECT_EQ(part.find("width=\"400\""), std::string::npos) << part;
}

TEST(SdlArtCache, BigArtInStripsMatchesItRasterisedWhole) {
  std::ifstream in(DTD_ASSET_DIR "/art/kitchen_wall.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SvgBox box;
  ASSERT_TRUE(svgBox(svg, box));
  // The height follows the art's own proportions, so neither way of rasterising has to stretch it.
  const int w = 1500, h = static_cast<int>(std::lround(1500 * box.h / box.w));
  // The stream reads svg's memory in place, so the string must outlive it. The loader leaves the
  // stream open, hence the close of its own below.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  const SdlSurfacePtr whole(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);

  const SdlSurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  const SdlRendererPtr soft(SDL_CreateSoftwareRenderer(target.get()));
  Log log;
  {
    // The cache is given the art folder itself, where SdlRenderer is given the assets folder above
    // it.
    SdlArtCache cache(soft.get(), DTD_ASSET_DIR "/art", log);
    SdlTexture* t = cache.get("kitchen_wall", w, h);
    ASSERT_NE(t, nullptr);
    // The texture is stretched over the whole target, which has the size asked of the cache, so
    // pixels can be compared one to one.
    SDL_RenderCopy(soft.get(), t->texture.get(), nullptr, nullptr);
    SDL_RenderPresent(soft.get());
  }
  // pixel() reads four bytes to a pixel, so the loader's surface is first brought to the target's
  // format.
  const SdlSurfacePtr same(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_RGBA32, 0));
  long long off = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) off += !near(pixel(same.get(), x, y), pixel(target.get(), x, y), 8);
  // Up to 8 steps in a channel pass as rounding; beyond that, fewer than 0.05 % of the pixels may
  // differ, or 0.75 in a row of 1500 on average.
  EXPECT_LT(static_cast<double>(off) / (w * h), 0.0005) << off << " pixels differ";
}

}  // namespace
}  // namespace dtd::test
