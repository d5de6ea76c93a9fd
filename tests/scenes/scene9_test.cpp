/*
 * Checks the delivery scene from the trike's ride to the customer's door through to the three end
 * buttons, by trace times, object state and drawn art. The times build on one another: the ride
 * ends at 3.5 s, the camera arrives at 4.5 s and the buttons follow a second apart, so all are in
 * at 7.5 s. The moments at which other tests stop or tap are chosen around these. Tests that need
 * a fresh start for each case, or a route chosen before the scene boots, make their own harness
 * instead of using the fixture's.
 */
#include <algorithm>
#include <cmath>

#include "scenes/SceneTest.h"
#include "scenes/WatchedHarness.h"
#include "game/interaction/effects/ButtonEffect.h"
#include "runtime/components/Button.h"
#include "game/flow/PizzaRoute.h"
#include "runtime/components/Label.h"
#include "runtime/components/Sprite.h"

namespace dtd::test {
namespace {

// The trace line of an opened link: the five characters of "link " and then the address, so kStore
// + 5 is the bare address as the device records it.
const char* kStore = "link https://store.doughtodoor.example/apps/details?id=com.doughtodoor.game";

class Scene9 : public SceneTest<9, WatchedHarness> {
 protected:
  // Keeps the lines found in wanted, in trace order and with repeats, so a step that runs twice or
  // too early shows up in the comparison.
  std::vector<std::string> traced(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (std::find(wanted.begin(), wanted.end(), l.text) != wanted.end()) out.push_back(l.text);
    return out;
  }
  float angle(const char* name) const { return h.obj(name).worldEuler().z; }
};

TEST_F(Scene9, AutoplayDeliversRatesAndGoesHome) {
  ASSERT_EQ(h.play(autoplay()), "");
  // Serves both as the filter and as the expected result. The filter only asks whether a text is
  // in the list, so the second "sound click" does no harm.
  const std::vector<std::string> order = {
      "particles Steam play", "step scene9.pause", "particles Steam stop", "step scene9.next", "sound yeee",
      "particles pr1 play",   "particles pr2 play", "step scene9.move2",   "step scene9.move3", "step scene9.ssf",
      "step scene9.rateUs",   "sound click",        kStore,                "step scene9.home",  "sound click",
      "load 0"};
  EXPECT_EQ(traced(order), order);
  // The bike rides 3.5 s and stops with its wheels and hair; the camera, a second later to start, arrives at 4.5 s;
  // then a button a second.
  EXPECT_NEAR(h.gap("particles Steam play", "step scene9.pause"), 3.5, 1e-6);
  EXPECT_NEAR(h.gap("particles Steam play", "step scene9.next"), 4.5, 1e-6);
  EXPECT_NEAR(h.gap("step scene9.next", "step scene9.move2"), 1.0, 1e-6);
  EXPECT_NEAR(h.gap("step scene9.move2", "step scene9.move3"), 1.0, 1e-6);
  // With the two gaps before it this gives 4.5 + 1 + 1 + 1 = 7.5 s, when the last button is in.
  EXPECT_NEAR(h.gap("step scene9.move3", "step scene9.ssf"), 1.0, 1e-6);
  EXPECT_EQ(h.count("load 10"), 0) << "Home opens the menu directly";
  EXPECT_EQ(h.rt->buildIndex(), 0);
  // Comparing the whole list also proves that the store was opened just once.
  EXPECT_EQ(h.device.links, (std::vector<std::string>{kStore + 5}));
}

TEST_F(Scene9, WheelsHairAndSteamStopAsTheBikeComesToRest) {
  // Half a second before the ride ends, which leaves room to measure the turning wheel for 0.25 s.
  h.run(3.0);
  const float turning = angle("tyre1");
  h.run(0.25);
  EXPECT_NEAR(std::abs(angle("tyre1") - turning), 90, 1e-3) << "a turn a second while riding";
  EXPECT_NE(h.obj("hair").get<ButtonEffect>(), nullptr);
  // Now at 3.55 s, just after the stop at 3.5 s and well before the camera arrives at 4.5 s.
  h.run(0.3);
  const Vec3 bike = h.obj("bike").worldPosition();
  EXPECT_FLOAT_EQ(bike.x, 3.1079f);
  EXPECT_FLOAT_EQ(bike.y, -1.5573f);
  const float tyre1 = angle("tyre1"), tyre2 = angle("tyre2"), hair = angle("hair");
  EXPECT_LT(h.obj("SceneCamera").worldPosition().x, 4.8f) << "the camera is still on its way";
  // Now at 4.65 s: the camera has arrived, and wheels or hair still moving would have left the
  // angles noted above.
  h.run(1.1);
  EXPECT_FLOAT_EQ(angle("tyre1"), tyre1);
  EXPECT_FLOAT_EQ(angle("tyre2"), tyre2);
  EXPECT_FLOAT_EQ(angle("hair"), hair) << "the wobble is stopped, the tilt kept";
  EXPECT_LE(std::abs(hair), 5.0f);
  EXPECT_FLOAT_EQ(h.obj("SceneCamera").worldPosition().x, 4.8f);
}

// Taps at a moment of the scene on one of the end buttons: before all three have arrived nothing happens.
TEST(Scene9Edges, EndButtonsActOnlyOnceAllThreeHaveArrived) {
  struct Case {
    const char* what;
    double at;           // seconds from the scene's start
    const char* button;  // tapped
    const char* step;    // the step that runs, or empty
    int loads;           // the build index loaded, or -1
    bool link;           // the store page opened
  };
  // The last button flies in from 6.5 to 7.5 s, so taps at 6.9 and 7.2 come too early and those at
  // 7.7 just after.
  const Case cases[] = {
      {"replay while the others arrive", 6.9, "replay", "", -1, false},
      {"home while rate arrives", 7.2, "home1", "", -1, false},
      {"replay after all arrived", 7.7, "replay", "step scene9.replay", 1, false},
      {"home after all arrived", 7.7, "home1", "step scene9.home", 0, false},
      {"rate after all arrived", 7.7, "rateUs", "step scene9.rateUs", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneHarness h(DTD_ASSET_DIR "/scenes");
    h.boot(9);
    h.run(c.at);
    EXPECT_EQ(h.obj(c.button).need<Button>().tappable, c.step[0] != '\0');
    // The tap is played even where the button must ignore it; the script itself still has to
    // succeed.
    ASSERT_EQ(h.play(std::string("tap ") + c.button + "\nwait 0.1\n"), "");
    const bool stepped = c.step[0] != '\0';
    // Summing all three steps also catches a tap that sets off another button's step.
    EXPECT_EQ(h.count("step scene9.replay") + h.count("step scene9.home") + h.count("step scene9.rateUs"),
              stepped ? 1 : 0);
    if (stepped) {
      EXPECT_EQ(h.count(c.step), 1);
    }
    EXPECT_EQ(h.count("sound click"), stepped ? 1 : 0);
    EXPECT_EQ(h.count("load 10"), 0) << "never through the loading screen";
    // A case with -1 loads nothing, so scene 9 must still be the current one.
    EXPECT_EQ(h.rt->buildIndex(), c.loads < 0 ? 9 : c.loads);
    EXPECT_EQ(h.count(kStore), c.link ? 1 : 0);
  }
}

TEST_F(Scene9, AfterRateTheEndScreenKeepsPulsingAndSpinning) {
  ASSERT_EQ(h.play("wait 7.7\ntap rateUs\nwait 0.3\n"), "");
  ASSERT_EQ(h.count(kStore), 1);
  for (const char* b : {"replay", "home1", "rateUs"}) {
    SCOPED_TRACE(b);
    // Scale and angle are copied before the run, so the checks after it compare two moments 0.2 s
    // apart.
    const Vec3 s = h.obj(b).localScale();
    const float a = angle(b);
    h.run(0.2);
    EXPECT_NE(h.obj(b).localScale().x, s.x);
    EXPECT_NE(angle(b), a);
    EXPECT_TRUE(h.obj(b).need<Button>().tappable);
  }
  EXPECT_EQ(h.rt->buildIndex(), 9);
}

// The ending's order, as drawn: the trike comes to rest, the customer at her door takes every box in, and only then
// does the card show, to stay; on both routes.
TEST(Scene9Ending, TheCardComesOnlyOnceTheTrikeHasStoppedAndTheBoxesAreIn) {
  for (const bool tomatoes : {false, true}) {
    SCOPED_TRACE(tomatoes ? "tomatoes" : "olives");
    WatchedHarness h;
    // Set between prepare and boot, so that the scene starts with the route already chosen.
    PizzaRoute::of(h.prepare()).tomatoes = tomatoes;
    h.boot(9);
    // Here -1 means not seen yet; each is set once, to the time of the first frame that meets its
    // condition.
    double stopped = -1, customer = -1, boxesIn = -1, card = -1, cardGone = -1;
    Vec3 last = h.obj("bike").worldPosition();
    h.afterFrame = [&] {
      const double now = h.rt->time();
      const Vec3 bike = h.obj("bike").worldPosition();
      // At rest means the same position in two frames running. The first half second is left out,
      // so a trike that has not set off yet is not taken for one that has arrived.
      if (stopped < 0 && bike.x == last.x && bike.y == last.y && now > 0.5) stopped = now;
      last = bike;
      if (customer < 0 && !h.art("s9_customer").empty()) customer = now;
      // Asks for the stop first, as frames without boxes before it say nothing about their being
      // taken in.
      if (boxesIn < 0 && stopped >= 0 && h.art("s8_box_stacked").empty()) boxesIn = now;
      const bool shown = !h.art("s9_result_card").empty();
      if (card < 0 && shown) card = now;
      // Only counts in scene 9, since loading another scene would take the card away as well.
      if (card >= 0 && !shown && cardGone < 0 && h.rt->buildIndex() == 9) cardGone = now;
    };
    ASSERT_EQ(h.play("until \"step scene9.ssf\" 10\nwait 1"), "");
    ASSERT_GE(stopped, 0);
    EXPECT_NEAR(stopped, 3.5, 0.05) << "the trike's ride";
    // An event that never came stays at -1 and fails here too, because stopped is about 3.5.
    EXPECT_GT(customer, stopped) << "she opens her door to the trike at rest";
    EXPECT_GT(boxesIn, customer);
    EXPECT_GT(card, boxesIn) << "the card waits until every box is taken in";
    EXPECT_LT(card, 5.0) << "and comes with the celebration";
    EXPECT_LT(cardGone, 0) << "once shown it stays";
    const std::string kind = tomatoes ? "peppers and tomatoes" : "peppers and olives";
    EXPECT_EQ(h.obj("pizzaKind").need<Label>().text, kind);
    EXPECT_EQ(h.obj("resultPizza").need<Sprite>().art, tomatoes ? "s7_pizza_baked_tomato" : "s7_pizza_baked");
  }
}

// Replay, Home and Rate, round buttons that pulse while they come in, never cross one another nor cover the card.
TEST_F(Scene9, EndButtonsNeverOverlapOneAnotherOrTheCardWhileTheyFlyIn) {
  int frames = 0;
  std::vector<std::string> overlaps;
  h.afterFrame = [&] {
    // The autoplay ends by loading the menu, whose frames have no part in this.
    if (h.rt->buildIndex() != 9) return;
    std::vector<std::pair<const char*, DrawCommand>> buttons;
    for (const char* art : {"s9_replay_button", "home_button", "rate_button"})
      for (const DrawCommand& c : h.art(art)) buttons.emplace_back(art, c);
    frames += buttons.size() > 1;
    const auto card = h.art("s9_result_card");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const DrawCommand& a = buttons[i].second;
      // The buttons are treated as circles, with half the shorter side as the radius.
      const float ra = std::min(a.size.x, a.size.y) / 2;
      // Starts after i, so each pair is compared once and no button with itself.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const DrawCommand& b = buttons[j].second;
        const float rb = std::min(b.size.x, b.size.y) / 2;
        // Circles cross when their centres are closer than both radii together: with radii 40 and
        // 50, at 85 but not at 90.
        if (std::hypot(a.center.x - b.center.x, a.center.y - b.center.y) < ra + rb)
          overlaps.push_back(std::string(buttons[i].first) + " and " + buttons[j].first + " at " +
                             std::to_string(h.rt->time()));
      }
      for (const DrawCommand& c : card) {
        // the nearest point of the card's box to the button's centre
        const float nx = std::clamp(a.center.x, c.center.x - c.size.x / 2, c.center.x + c.size.x / 2);
        const float ny = std::clamp(a.center.y, c.center.y - c.size.y / 2, c.center.y + c.size.y / 2);
        // For a card from x 100 to 300 and a button level with it at x 340, the nearest point is
        // at 300, so a radius above 40 overlaps. A centre inside the card gives distance 0.
        if (std::hypot(a.center.x - nx, a.center.y - ny) < ra)
          overlaps.push_back(std::string(buttons[i].first) + " and the card at " + std::to_string(h.rt->time()));
      }
    }
  };
  ASSERT_EQ(h.play(autoplay()), "");
  EXPECT_GT(frames, 60 * 3) << "frames with two buttons or more on screen";
  EXPECT_EQ(overlaps, std::vector<std::string>{});
}

// The customer's "Thanks!" stands over her door, clear of the house's name plate beside it.
TEST_F(Scene9, TheThanksBubbleLeavesTheHousePlateClear) {
  // the plate in the street's art (viewBox 3400 x 1280): x 1550-1660, y 330-410
  constexpr float kLeft = 1550, kTop = 330, kRight = 1660, kBottom = 410, kArtW = 3400, kArtH = 1280;
  int shown = 0, onThePlate = 0;
  h.afterFrame = [&] {
    const auto street = h.art("s9_street"), bubble = h.art("s9_bubble");
    if (street.empty() || bubble.empty()) return;
    ++shown;
    const DrawCommand& s = street.front();
    const DrawCommand& b = bubble.front();
    // The top left corner of the street as drawn, from which the plate's place is scaled.
    const float x0 = s.center.x - s.size.x / 2, y0 = s.center.y - s.size.y / 2;
    // Turns art units into drawn ones: a street 6800 wide starting at x -1000 puts the plate's
    // left side at -1000 + 1550 / 3400 * 6800 = 2100.
    const float left = x0 + kLeft / kArtW * s.size.x, right = x0 + kRight / kArtW * s.size.x;
    const float top = y0 + kTop / kArtH * s.size.y, bottom = y0 + kBottom / kArtH * s.size.y;
    // Adds 1 only when the two boxes overlap on both axes; edges that just touch do not count.
    onThePlate += b.center.x + b.size.x / 2 > left && b.center.x - b.size.x / 2 < right &&
                  b.center.y + b.size.y / 2 > top && b.center.y - b.size.y / 2 < bottom;
  };
  ASSERT_EQ(h.play(autoplay()), "");
  // Makes sure the bubble was seen at all, as onThePlate would also be 0 without it.
  EXPECT_GT(shown, 60) << "frames with the bubble on screen";
  EXPECT_EQ(onThePlate, 0) << "frames in which the bubble covers part of the plate";
}

}  // namespace
}  // namespace dtd::test
