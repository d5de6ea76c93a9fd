// The cheese of scene 4 stays the same shredded cheese on the pizza through the toppings and into the oven: drawn
// by the window's own code, the sauce of each raw pizza is strewn with many separate yellow shreds.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/Harness.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "game/flow/PizzaRoute.h"
#include "runtime/draw/DrawList.h"

namespace dtd::test {
namespace {

struct Cheese {
  double share = 0;  // of the sauce's pixels
  int shreds = 0;    // separate yellow pieces of a few pixels or more
};

bool yellow(const Uint8* p) { return p[0] > 220 && p[1] > 150 && p[2] < 150; }

// The yellow in the sauce of the pizza drawn at c: the art's sauce is the ellipse at (0.5, 0.48) of its box with
// half axes of 0.37 and 0.28 of its size, and the shares sampled lie a little inside it.
Cheese cheeseOn(SDL_Surface* s, const DrawCommand& c) {
  const double cx = c.center.x, cy = c.center.y - 0.02 * c.size.y;
  const double rx = 0.37 * 0.92 * c.size.x, ry = 0.28 * 0.92 * c.size.y;
  const int x0 = static_cast<int>(cx - rx), x1 = static_cast<int>(cx + rx);
  const int y0 = static_cast<int>(cy - ry), y1 = static_cast<int>(cy + ry);
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<int> mark(static_cast<std::size_t>(w * h), 0);  // 0 outside or not yellow, 1 yellow, 2 counted
  int inside = 0, lit = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy > 1 || x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
      ++inside;
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      if (!yellow(p)) continue;
      ++lit;
      mark[static_cast<std::size_t>((y - y0) * w + (x - x0))] = 1;
    }
  Cheese out;
  out.share = inside ? static_cast<double>(lit) / inside : 0;
  std::vector<int> stack;
  for (int i = 0; i < w * h; ++i) {
    if (mark[static_cast<std::size_t>(i)] != 1) continue;
    int size = 0;
    stack.push_back(i);
    mark[static_cast<std::size_t>(i)] = 2;
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      ++size;
      const int kx = k % w, ky = k / w;
      for (const auto& [nx, ny] : {std::pair{kx + 1, ky}, {kx - 1, ky}, {kx, ky + 1}, {kx, ky - 1}}) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int n = ny * w + nx;
        if (mark[static_cast<std::size_t>(n)] != 1) continue;
        mark[static_cast<std::size_t>(n)] = 2;
        stack.push_back(n);
      }
    }
    out.shreds += size >= 4;
  }
  return out;
}

TEST(OneDish, RawPizzasCarryShreddedCheeseFromTheToppingsIntoTheOven) {
  struct Case {
    const char* what;
    int index;
    bool tomatoes;
    const char* until;  // the moment the pizza lies in view, nothing on it yet but sauce and cheese
    const char* art;
  };
  const Case cases[] = {
      {"scene 6, before its toppings", 6, false, "step scene6.stepp1", "s6_pizza"},
      {"the tomato variant, before its toppings", 11, true, "step scene61.stepp1", "s6_pizza"},
      {"scene 7, raw on the belt", 7, false, "Pizza 1 drag", "s7_pizza_raw"},
      {"scene 7 on the tomato route", 7, true, "Pizza 1 drag", "s7_pizza_raw_tomato"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(DTD_ASSET_DIR "/scenes");
    Runtime& rt = h.prepare();
    PizzaRoute::of(rt).tomatoes = c.tomatoes;
    h.boot(c.index);
    std::string script = autoplayScript(c.index);
    script = script.substr(0, script.find(std::string("until \"") + c.until));
    ASSERT_EQ(h.play(script + "until \"" + c.until + "\" 30\n"), "");
    DrawList list;
    list.build(rt);
    SoftwareCanvas canvas(DTD_ASSET_DIR, rt.log());
    ASSERT_TRUE(canvas.ready()) << canvas.problem();
    canvas.draw(list, {});
    int pizzas = 0;
    for (const DrawCommand& d : list.commands()) {
      if (d.kind != DrawKind::Art || d.text != c.art || d.center.x < 0 || d.center.x > 1280) continue;
      ++pizzas;
      const Cheese cheese = cheeseOn(canvas.surface(), d);
      EXPECT_GE(cheese.share, 0.12) << "of the sauce under cheese, at x " << d.center.x;
      EXPECT_GE(cheese.shreds, 12) << "shreds, not one melted blob, at x " << d.center.x;
    }
    EXPECT_GE(pizzas, 1);
    EXPECT_EQ(h.errors(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace dtd::test
