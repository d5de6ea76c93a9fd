#include <filesystem>

#include "scenes/SceneHarness.h"
#include "scenes/WatchedHarness.h"
#include "runtime/components/Label.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

// The topping scenes a run passed through before baking, and the pizza the later scenes must then draw.
struct RouteCase {
  // Becomes the end of the generated test's name, so it may hold only letters and digits and must
  // differ between cases.
  const char* name;
  // Scene indices in visiting order: 6 puts on olives, 11 tomatoes. An empty list leaves the
  // choice at its starting state.
  std::vector<int> toppingScenes;
  bool tomatoes;
};

class PizzaRoute : public ::testing::TestWithParam<RouteCase> {
 protected:
  PizzaRoute() : h(DTD_ASSET_DIR "/scenes") {}

  // The short run lets the requested load take effect before the index is checked. A failed ASSERT
  // here leaves only this helper; the calling test carries on.
  void load(int index) {
    h.rt->loadScene(index);
    h.run(0.1);
    ASSERT_EQ(h.rt->buildIndex(), index);
  }
  std::string art(const std::string& name) const { return h.obj(name).need<Sprite>().art; }

  SceneHarness h;
};

TEST_P(PizzaRoute, LaterScenesDrawThePizzaOfTheRoute) {
  const RouteCase& c = GetParam();
  h.boot(1);
  for (int index : c.toppingScenes) load(index);
  const std::string with = c.tomatoes ? "_tomato" : "";

  load(7);
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(art("p" + n), "s7_pizza_raw" + with);
    EXPECT_EQ(art("p" + n + "a"), "s7_pizza_raw" + with);
    EXPECT_EQ(art("p" + n + "ab"), "s7_pizza_baked" + with);
    EXPECT_EQ(art("p" + n + "aa"), "s7_pizza_baked" + with);
  }
  for (const std::string& a : {"s7_pizza_raw" + with, "s7_pizza_baked" + with})
    EXPECT_TRUE(std::filesystem::exists(DTD_ASSET_DIR "/art/" + a + ".svg")) << a;

  load(8);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(art("p" + std::to_string(i)), "s7_pizza_baked" + with);

  load(9);
  EXPECT_EQ(h.obj("pizzaCount").need<Label>().text, "4 pizzas with");
  EXPECT_EQ(h.obj("pizzaKind").need<Label>().text, c.tomatoes ? "peppers and tomatoes" : "peppers and olives");
  EXPECT_EQ(art("resultPizza"), "s7_pizza_baked" + with);
  EXPECT_TRUE(h.errors().empty()) << h.errors().front();
}

// The drawing made right after a scene has loaded, before any of its components has started, already shows the
// pizza of the route: no olive pizza is drawn or made ready ahead on the tomato route, and the end screen's line
// already names the tomatoes.
TEST(PizzaRouteFirstDrawing, ScenesAfterTheTomatoToppingsNeverDrawTheOlivePizza) {
  WatchedHarness w;
  w.boot(11);
  int firstDrawings = 0, olive = 0;
  std::string endLine;
  int last = w.rt->buildIndex();
  w.afterFrame = [&] {
    const int now = w.rt->buildIndex();
    if (now == last) return;
    last = now;
    if (now < 7 || now > 9) return;
    ++firstDrawings;
    for (const auto* list : {&w.drawn.commands(), &w.drawn.upcoming()})
      for (const DrawCommand& c : *list)
        olive += c.kind == DrawKind::Art && (c.text == "s7_pizza_raw" || c.text == "s7_pizza_baked");
    if (now == 9) endLine = w.obj("pizzaKind").need<Label>().text;
  };
  for (int index : {7, 8, 9}) {
    w.rt->loadScene(index);
    w.run(0.2);
    ASSERT_EQ(w.rt->buildIndex(), index);
  }
  EXPECT_EQ(firstDrawings, 3);
  EXPECT_EQ(olive, 0) << "olive pizzas in the scenes' first drawings, shown or made ready";
  EXPECT_EQ(endLine, "peppers and tomatoes");
  EXPECT_TRUE(w.errors().empty()) << w.errors().front();
}

INSTANTIATE_TEST_SUITE_P(Routes, PizzaRoute,
                         ::testing::Values(RouteCase{"Olives", {6}, false}, RouteCase{"Tomatoes", {11}, true},
                                           // A run started past the toppings (--scene 7) shows the olive pizza.
                                           RouteCase{"StartedAtTheOven", {}, false},
                                           // Replay: the latest topping scene decides.
                                           RouteCase{"TomatoesThenOlives", {11, 6}, false},
                                           RouteCase{"OlivesThenTomatoes", {6, 11}, true}),
                         [](const ::testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace dtd::test
