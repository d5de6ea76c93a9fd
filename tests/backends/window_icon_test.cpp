#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backends/sdl/SvgIcon.h"

namespace dtd::test {
namespace {

// A disc of half-opaque red that reaches the picture's edges but not its corners, and a white square in the middle.
const std::string kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                          R"(<circle cx="50" cy="50" r="50" fill="#ff0000" fill-opacity="0.5"/></svg>)";
const std::string kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                            R"(<rect x="40" y="40" width="20" height="20" fill="#ffffff"/></svg>)";

struct Pixel {
  int r, g, b, a;
};

Pixel at(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// On no ground the layers are painted as they are: the corners stay clear, the half-opaque disc keeps its colour
// (not darkened by the clear pixels under it) and the later layer lies on top.
TEST(WindowIcon, LayersOnNoGroundKeepTheirColours) {
  std::string why;
  const SdlSurfacePtr owned = svgIcon({kDisc, kSquare}, SvgIconLook{64}, why);
  ASSERT_NE(owned, nullptr) << why;
  SDL_Surface* icon = owned.get();
  EXPECT_EQ(icon->w, 64);
  EXPECT_EQ(icon->h, 64);
  EXPECT_EQ(at(icon, 0, 0).a, 0);
  const Pixel disc = at(icon, 16, 32);
  EXPECT_GE(disc.r, 250);
  EXPECT_EQ(disc.g, 0);
  EXPECT_NEAR(disc.a, 128, 2);
  const Pixel middle = at(icon, 32, 32);
  EXPECT_EQ(middle.r + middle.g + middle.b + middle.a, 4 * 255);
}

// A maskable icon: the art shrunk into the middle on an opaque ground that fills the rest, corners included.
TEST(WindowIcon, ArtShareShrinksTheArtOntoTheGround) {
  std::string why;
  const SdlSurfacePtr owned = svgIcon({kDisc, kSquare}, SvgIconLook{100, 0.5f, 0x2060a0ff}, why);
  ASSERT_NE(owned, nullptr) << why;
  SDL_Surface* icon = owned.get();
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 99}, {20, 50}, {50, 80}}) {
    const Pixel p = at(icon, x, y);
    EXPECT_EQ(p.r, 0x20) << x << "," << y;
    EXPECT_EQ(p.g, 0x60) << x << "," << y;
    EXPECT_EQ(p.b, 0xa0) << x << "," << y;
    EXPECT_EQ(p.a, 255) << x << "," << y;
  }
  const Pixel disc = at(icon, 32, 50);  // half red over the ground
  EXPECT_NEAR(disc.r, (255 + 0x20) / 2, 3);
  EXPECT_NEAR(disc.b, 0xa0 / 2, 3);
  EXPECT_EQ(at(icon, 50, 50).g, 255);
}

// careful: an SVG reader that finds no picture in a text leaks its parse (SDL_image 2.6), so the layer that cannot
// be read here is an empty file's text
TEST(WindowIcon, ALayerThatCannotBeReadIsNamed) {
  std::string why;
  EXPECT_EQ(svgIcon({kDisc, ""}, SvgIconLook{32}, why), nullptr);
  EXPECT_NE(why.find("art layer 2 of the icon cannot be read"), std::string::npos) << why;
}

}  // namespace
}  // namespace dtd::test
