/*
 * Checks how SDL window, mouse, touch and key events, and the points a script gives, turn into
 * what the game sees. The shared fixture opens a window, boots a small scene and builds a pump on
 * both; a test queues events, pumps them and steps the runtime, then compares what small logging
 * components wrote to the game channel. Most tests run a table of cases against one window,
 * runtime and log, so a case is judged only by the lines added since it began, and it must leave
 * the pointer free for the next. Booting another scene calls for a new pump, built after the boot.
 */
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd::test {
namespace {

// Writes each pointer event it gets as "down X Y" or "up", in logical pixels.
struct Touches final : Component {
  static constexpr std::string_view kType = "Touches";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent& e) override {
    char line[48];
    // The %.0f rounds to the nearest whole number, so a press mapped to 1279.33 is logged as 1279.
    // Expected lines in the tables are therefore rounded figures, not exact positions.
    std::snprintf(line, sizeof line, "down %.0f %.0f", static_cast<double>(e.screen.x), static_cast<double>(e.screen.y));
    runtime().log().game(line);
  }
  // Leaves the position out, so tests on this component can tell that a release arrived but not
  // where.
  void pointerUp(const PointerEvent&) override { runtime().log().game("up"); }
};

// A real window on SDL's dummy video driver, with a runtime whose one big collider takes every pointer down.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, where
    // resetting a pointer that was not yet filled does nothing.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    window = std::make_unique<SdlWindow>();
    std::string why;
    ASSERT_TRUE(window->open("events", why)) << why;
    // The scene text below names this component by its type string, so the type is registered
    // before the boot that builds the scene.
    h.registry.add<Touches>();
    // The pad is 100 units a side, while at 72 logical pixels a unit the screen shows only about
    // 17.8 by 10 units. It reaches well past the screen's edges, so a press that logs nothing was
    // held back on the way and did not merely miss the collider.
    h.scenes.add(1, "touch.json",
                 R"({"objects":[{"name":"cam","components":[{"type":"Camera"}]},)"
                 R"({"name":"pad","components":[{"type":"BoxCollider","size":[100,100]},{"type":"Touches"}]}]})");
    h.boot(1);
    pump = std::make_unique<SdlEventPump>(*h.rt, *window);
    // Opening a window can queue events of its own, such as focus or size changes. They are
    // dropped here so that the first frame of a test pumps only what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Takes things down in the reverse of the order they were set up: the pump was built on the
  // window, and the window needs SDL's video subsystem, so neither may outlast what it stands on.
  void TearDown() override {
    pump.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // Pushes the events, pumps them and steps one frame, the window player's order.
  void frame(const std::vector<SDL_Event>& events) {
    // SDL_PushEvent takes a pointer to a non-const event and copies what it points to into the
    // queue, so each event is looped over as a local copy.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    pump->pump();
    h.rt->step();
  }
  // Returns the game channel's lines since the fixture began, not since the last call. Callers
  // note the size before a case and compare only the tail after it.
  std::vector<std::string> game() const {
    std::vector<std::string> out;
    for (const Line& l : h.lines)
      if (l.channel == Channel::Game) out.push_back(l.text);
    return out;
  }

  // Builds a motion event or, for other types, a button event, because the two are read through
  // different members of the SDL_Event union. Positions are whole window pixels, bars included.
  // Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch; button is
  // ignored for motion.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Finger positions are fractions of the window, not pixels: x 0.25 in a window 1280 wide is
  // pixel 320. The finger id ties a press to its later moves and release, and SDL_MOUSE_TOUCHID as
  // touch marks a touch made from the mouse.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Makes key presses only; a nonzero repeat marks the ones the keyboard sends again while a key
  // is held down.
  static SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  std::unique_ptr<SdlWindow> window;
  Harness h;
  std::unique_ptr<SdlEventPump> pump;
};

// Runs each case at its own window size and expects logical coordinates in the log whatever that
// size is.
TEST_F(EventPumpTest, PointerEventsBecomeOneLogicalPointer) {
  struct Case {
    const char* what;
    int windowW, windowH;
    // Each inner list is pumped together and followed by one step, so the nesting decides which
    // events share a frame.
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<std::string> seen;
  };
  // The logical screen is 1280 x 720, scaled to fit and centred. In a 2560 x 1080 window the scale
  // is 1.5, giving a picture 1920 wide with bars of 320 at the sides, so pixel (1280, 540) is
  // ((1280 - 320) / 1.5, 540 / 1.5) = (640, 360). In a 1280 x 1000 window the bars are 140 high,
  // and a touch at 0.05 lands at pixel 50, inside the upper one.
  const Case cases[] = {
      {"a click at window pixels", 1280, 720,
       {{mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, {mouse(SDL_MOUSEBUTTONUP, 100, 200)}},
       {"down 100 200", "up"}},
      {"a wide window maps through its letterbox", 2560, 1080,
       {{mouse(SDL_MOUSEBUTTONDOWN, 320 + 960, 540)}, {mouse(SDL_MOUSEBUTTONUP, 1280, 540)}},
       {"down 640 360", "up"}},
      {"a click in the bar beside the letterbox reaches nothing", 2560, 1080,
       {{mouse(SDL_MOUSEBUTTONDOWN, 100, 540)}, {mouse(SDL_MOUSEBUTTONUP, 100, 540)}},
       {}},
      {"nor does a touch in the bar above it", 1280, 1000,
       {{finger(SDL_FINGERDOWN, 3, 0.5f, 0.05f)}, {finger(SDL_FINGERUP, 3, 0.5f, 0.05f)}},
       {}},
      {"a click just inside the letterbox does", 2560, 1080,
       {{mouse(SDL_MOUSEBUTTONDOWN, 2239, 1079)}, {mouse(SDL_MOUSEBUTTONUP, 2239, 1079)}},
       {"down 1279 719", "up"}},
      {"a touch is counted once, not again as its synthetic mouse click (which SDL sends first)", 1280, 720,
       {{mouse(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
        {mouse(SDL_MOUSEBUTTONUP, 320, 360, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 7, 0.25f, 0.5f)}},
       {"down 320 360", "up"}},
      {"synthetic mouse events alone move nothing", 1280, 720,
       {{mouse(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID)}, {mouse(SDL_MOUSEBUTTONUP, 320, 360, SDL_TOUCH_MOUSEID)}},
       {}},
      {"only the first finger is the pointer", 1280, 720,
       {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}, {finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)}, {finger(SDL_FINGERUP, 2, 0.1f, 0.1f)},
        {finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}},
       {"down 640 360", "up"}},
      {"the mouse waits while a finger holds the pointer", 1280, 720,
       {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)}, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10)}, {mouse(SDL_MOUSEBUTTONUP, 10, 10)},
        {finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}},
       {"down 640 360", "up"}},
      {"other buttons and mouse-made touches are not the pointer", 1280, 720,
       {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {mouse(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT)}},
       {}},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(window->window(), c.windowW, c.windowH);
    // Marks where this case's lines begin in the shared log; the check below cuts off what earlier
    // cases wrote.
    const std::size_t before = game().size();
    for (const auto& events : c.frames) frame(events);
    const std::vector<std::string> all = game();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.seen) << c.what;
    // A pointer left held would also spoil the next case, whose press would find it taken.
    EXPECT_FALSE(h.rt->pointerHeld()) << c.what;
  }
}

// Writes "tap NAME" for a release over its object after a press on it, as a button taps.
struct Taps final : Component {
  static constexpr std::string_view kType = "Taps";
  std::string_view typeName() const override { return kType; }
  void pointerUp(const PointerEvent& e) override {
    // A release with over false writes nothing, which is what the case that presses left and
    // releases over right relies on.
    if (e.over) runtime().log().game("tap " + object().name());
  }
};

// Quick fingers and a touchpad's tap-to-click send a press and its release between two frames, a few of them at
// times: each press and release reaches the game in the order it came, and each such pair still taps.
TEST_F(EventPumpTest, PressesAndReleasesWithinOneFrameAllArriveInOrder) {
  h.registry.add<Taps>();
  const std::string box = R"({"type":"BoxCollider","size":[1,1]},{"type":"Taps"})";
  h.scenes.add(2, "taps.json",
               scene({objectJson("left", box, R"(,"position":[-3,0,0])"),
                      objectJson("right", box, R"(,"position":[3,0,0])")}));
  h.boot(2);
  // The pump from SetUp was built on the runtime as it stood before this boot, so a new one is
  // made for the scene just booted.
  pump = std::make_unique<SdlEventPump>(*h.rt, *window);
  // world x -3 and 3 are 424 and 856 window pixels in a 1280 x 720 window
  const SDL_Event downL = mouse(SDL_MOUSEBUTTONDOWN, 424, 360), upL = mouse(SDL_MOUSEBUTTONUP, 424, 360);
  // The boxes' centres are 432 pixels apart for 6 units, which is 72 pixels a unit, so a point
  // meant for one box is far from the other.
  const SDL_Event downR = mouse(SDL_MOUSEBUTTONDOWN, 856, 360), upR = mouse(SDL_MOUSEBUTTONUP, 856, 360);
  const SDL_Event moveL = mouse(SDL_MOUSEMOTION, 424, 360), moveR = mouse(SDL_MOUSEMOTION, 856, 360);
  struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<std::string> seen;
  };
  // The log is read straight after a case's last frame, with no spare one, so every press and
  // release queued together must be delivered by that single pump and step. Each press also has to
  // count at its own position: after moveR, a click at left must tap left even though the pointer
  // was last seen at right.
  const Case cases[] = {
      {"a click within one frame", {{downL, upL}}, {"tap left"}},
      {"a click within one frame after the pointer rested elsewhere", {{moveR}, {downL, upL}}, {"tap left"}},
      {"two clicks within one frame, in their order", {{downR, upR, downL, upL}}, {"tap right", "tap left"}},
      {"a release and the next press in one frame", {{downL}, {upL, downR}, {upR}}, {"tap left", "tap right"}},
      {"a click and the next press in one frame", {{downR, upR, downL}, {upL}}, {"tap right", "tap left"}},
      {"a click that slides off its object within one frame does not tap", {{downL, moveR, upR}}, {}},
      {"a finger's tap within one frame",
       {{finger(SDL_FINGERDOWN, 4, 424.0f / 1280, 0.5f), finger(SDL_FINGERUP, 4, 424.0f / 1280, 0.5f)}},
       {"tap left"}},
      {"a tap then a click within one frame",
       {{finger(SDL_FINGERDOWN, 5, 856.0f / 1280, 0.5f), finger(SDL_FINGERUP, 5, 856.0f / 1280, 0.5f), downL, upL}},
       {"tap right", "tap left"}},
  };
  for (const Case& c : cases) {
    // Without this a case could start with the pointer already on the box it is about to press,
    // and pass even if the press's own position were ignored.
    frame({moveL, mouse(SDL_MOUSEMOTION, 640, 700)});  // the pointer rests on neither
    const std::size_t before = game().size();
    for (const auto& events : c.frames) frame(events);
    const std::vector<std::string> all = game();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.seen) << c.what;
    EXPECT_FALSE(h.rt->pointerHeld()) << c.what;
  }
}

// A back press shows for the one frame that pumped it. The key's automatic repeats do not count,
// so holding Escape gives a single press.
TEST_F(EventPumpTest, EscapeAndThePhonesBackKeyAreTheBackKey) {
  struct Case {
    SDL_Event event;
    bool back;
  };
  const Case cases[] = {{key(SDL_SCANCODE_ESCAPE), true},
                        {key(SDL_SCANCODE_AC_BACK), true},
                        {key(SDL_SCANCODE_ESCAPE, 1), false},
                        {key(SDL_SCANCODE_SPACE), false}};
  for (const Case& c : cases) {
    frame({c.event});
    EXPECT_EQ(h.rt->backPressed(), c.back) << SDL_GetScancodeName(c.event.key.keysym.scancode);
    // No event is pushed here, not even a key release, so the flag has to clear by itself with the
    // next frame.
    frame({});
    EXPECT_FALSE(h.rt->backPressed()) << "only in the frame after the press";
  }
}

// The steps build on each other, so their order matters. Being minimized, in the background and
// out of focus are separate reasons to pause, and each is a flag, not a count: two minimize events
// are undone by one restore. After going to the background and losing focus, returning to the
// foreground still leaves the focus reason, so the pump stays paused until focus is gained.
TEST_F(EventPumpTest, LifecycleEventsPauseUntilEveryReasonIsGone) {
  struct Case {
    SDL_Event event;
    bool paused;
  };
  const Case steps[] = {
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},     {windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), false},     {windowEvent(SDL_WINDOWEVENT_RESTORED), false},
      {plain(SDL_APP_WILLENTERBACKGROUND), true},         {plain(SDL_APP_DIDENTERBACKGROUND), true},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},    {plain(SDL_APP_DIDENTERFOREGROUND), true},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false}, {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
  };
  int k = 0;
  for (const Case& c : steps) {
    // Handed straight to the pump, without SDL's queue or a runtime step, so the paused state can
    // be checked after each single event.
    pump->handle(c.event);
    EXPECT_EQ(pump->paused(), c.paused) << "step " << k++;
  }
  // Pausing and quitting are kept apart: none of the events above may ask to quit.
  EXPECT_FALSE(pump->quitRequested());
  pump->handle(plain(SDL_QUIT));
  EXPECT_TRUE(pump->quitRequested());
}

// Writes what reaches its object: "NAME down", "NAME drag" (once for the frames of one hold), "NAME up".
struct Hand final : Component {
  static constexpr std::string_view kType = "Hand";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent&) override { say("down"); }
  void pointerDrag(const PointerEvent&) override { say("drag"); }
  void pointerUp(const PointerEvent&) override { say("up"); }
  // Writes a line only when it differs from this object's previous one. Drag calls come in each
  // frame of a hold, so down, drag, drag, up is logged as three lines, and the tables need not
  // count frames.
  void say(const char* what) {
    const std::string line = object().name() + " " + what;
    if (line != last) runtime().log().game(line);
    last = line;
  }
  // Kept per object, so one object's lines do not hide another's. It outlives a case and is
  // cleared between cases, or an old line could swallow an equal new one.
  std::string last;
};

// Several fingers on a phone: one resting on the background never stops another's tap or drag, and while a finger
// presses or drags something the others neither take it over nor press anything themselves.
TEST_F(EventPumpTest, AnyFingerTapsAndDragsWhateverRestsBeside) {
  h.registry.add<Hand>();
  const std::string box = R"({"type":"BoxCollider","size":[1,1]},{"type":"Hand"})";
  h.scenes.add(2, "hands.json",
               scene({objectJson("a", box, R"(,"position":[-3,0,0])"), objectJson("b", box, R"(,"position":[3,0,0])")}));
  h.boot(2);
  pump = std::make_unique<SdlEventPump>(*h.rt, *window);
  // world x -3 and 3 are 424 and 856 window pixels; the top of the screen is background
  const float ax = 424.0f / 1280, bx = 856.0f / 1280, mid = 0.5f, top = 0.1f;
  auto down = [](SDL_FingerID f, float x, float y) { return finger(SDL_FINGERDOWN, f, x, y); };
  auto move = [](SDL_FingerID f, float x, float y) { return finger(SDL_FINGERMOTION, f, x, y); };
  auto up = [](SDL_FingerID f, float x, float y) { return finger(SDL_FINGERUP, f, x, y); };
  struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<std::string> seen;
  };
  // A finger that lands on the background claims nothing, so a later one can still press. Once a
  // finger has pressed an item, others are shut out until they lift and land again. A frame
  // between press and release counts as a drag even if the holding finger did not move, which is
  // why "a drag" appears when only the other finger lifted or landed.
  const Case cases[] = {
      {"a finger resting first, another's tap", {{down(1, 0.5f, top)}, {down(2, ax, mid)}, {up(2, ax, mid)}, {up(1, 0.5f, top)}},
       {"a down", "a up"}},
      {"a finger resting first, another's drag",
       {{down(1, 0.5f, top)}, {down(2, ax, mid)}, {move(2, 0.4f, mid)}, {move(2, 0.45f, 0.6f)}, {up(2, 0.45f, 0.6f)}, {up(1, 0.5f, top)}},
       {"a down", "a drag", "a up"}},
      {"the resting finger lifts and moves mid-drag",
       {{down(1, 0.5f, top)}, {down(2, ax, mid)}, {move(1, 0.6f, top)}, {up(1, 0.6f, top)}, {move(2, 0.4f, mid)}, {up(2, 0.4f, mid)}},
       {"a down", "a drag", "a up"}},
      {"two fingers resting, a third's tap", {{down(1, 0.5f, top), down(2, 0.7f, top)}, {down(3, bx, mid)}, {up(3, bx, mid)},
       {up(1, 0.5f, top), up(2, 0.7f, top)}},
       {"b down", "b up"}},
      {"a finger landing on another item mid-drag neither steals it nor presses",
       {{down(1, ax, mid)}, {move(1, 0.4f, mid)}, {down(2, bx, mid)}, {move(2, 0.7f, 0.7f)}, {up(2, 0.7f, 0.7f)}, {move(1, 0.45f, mid)},
        {up(1, 0.45f, mid)}},
       {"a down", "a drag", "a up"}},
      {"a finger landing on the background mid-drag changes nothing",
       {{down(1, ax, mid)}, {down(2, 0.5f, top)}, {move(2, bx, mid)}, {move(1, 0.4f, mid)}, {up(1, 0.4f, mid)}, {up(2, bx, mid)}},
       {"a down", "a drag", "a up"}},
      {"two taps at once: the first finger's counts", {{down(1, ax, mid), down(2, bx, mid)}, {up(1, ax, mid), up(2, bx, mid)}},
       {"a down", "a up"}},
      {"two taps at once, lifted the other way round", {{down(1, ax, mid), down(2, bx, mid)}, {up(2, bx, mid)}, {up(1, ax, mid)}},
       {"a down", "a drag", "a up"}},
      {"a finger that landed during a press stays out after it", {{down(1, ax, mid)}, {down(2, bx, mid)}, {up(1, ax, mid)},
       {move(2, 0.7f, mid)}, {up(2, 0.7f, mid)}},
       {"a down", "a drag", "a up"}},
      {"a resting finger that moved onto an item presses nothing", {{down(1, 0.5f, top)}, {move(1, ax, mid)}, {up(1, ax, mid)}},
       {}},
  };
  for (const Case& c : cases) {
    const std::size_t before = game().size();
    for (const auto& events : c.frames) frame(events);
    // One more frame without events, so that anything delivered late would show up as an extra
    // line in this case and not in the next.
    frame({});
    const std::vector<std::string> all = game();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.seen) << c.what;
    EXPECT_FALSE(h.rt->pointerHeld()) << c.what;
    for (const char* name : {"a", "b"}) h.rt->need<Hand>(name).last.clear();
  }
}

TEST_F(EventPumpTest, AScriptsTapGoesThroughTheLetterbox) {
  SDL_SetWindowSize(window->window(), 640, 480);  // letterboxed: 640x360 with bars of 60 above and below
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse("down 1 1\nup", script, why)) << why;  // world (1, 1): 72 px right of and above centre
  // The script presses through the pump's own feed, the same route the later tests drive by hand.
  // Each beforeFrame call lets it act ahead of the frame that pumps and steps.
  script.attach(*h.rt, {pump->scriptInput(), {}, {}});
  while (script.beforeFrame() == Script::Status::Running) frame({});
  // The point is (640 + 72, 360 - 72), since world y points up and screen y down. In this window
  // it lies at pixel (356, 204), so the bars and the half scale must cancel out for the logical
  // figures to appear.
  EXPECT_EQ(game(), (std::vector<std::string>{"down 712 288", "up"}));
}

// The script is a hand of its own beside the player's: whichever pressed first holds the pointer until it lets go,
// and the other's presses, moves and releases meanwhile reach nothing; a player's press that takes over (the demo's)
// ends the script's press first.
TEST_F(EventPumpTest, TheScriptAndThePlayerHoldThePointerInTurn) {
  enum class Op { ScriptDown, ScriptMove, ScriptUp };
  // What happens before one frame: a script action, player events, or neither. No step below has
  // both, so their order within a frame is not covered.
  struct Step {
    std::optional<Op> script;
    std::vector<SDL_Event> player;
  };
  struct Case {
    const char* what;
    // The answer given when the player presses while the script holds: true ends the script's
    // press and lets the player's in, false keeps the player out.
    bool takeOver;
    std::vector<Step> frames;
    std::vector<std::string> seen;
  };
  // Exactly one hold is logged unless the player takes over. In the take-over case the script's
  // press logs "down 640 360", the player's press adds "up" and "down 10 10", the script's later
  // move and release add nothing, and the player's release gives the last "up".
  const Case cases[] = {
      {"the player's click while the script holds", false,
       {{Op::ScriptDown, {}}, {{}, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)}}, {Op::ScriptUp, {}}},
       {"down 640 360", "up"}},
      {"the script's tap while the player holds", false,
       {{{}, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10)}}, {Op::ScriptDown, {}}, {Op::ScriptUp, {}},
        {{}, {mouse(SDL_MOUSEBUTTONUP, 10, 10)}}},
       {"down 10 10", "up"}},
      {"the script's release of a press that never reached", false,
       {{{}, {finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)}}, {Op::ScriptDown, {}}, {{}, {finger(SDL_FINGERUP, 2, 0.5f, 0.5f)}},
        {Op::ScriptUp, {}}},
       {"down 640 360", "up"}},
      {"a player who takes over ends the script's press and presses", true,
       {{Op::ScriptDown, {}}, {{}, {mouse(SDL_MOUSEBUTTONDOWN, 10, 10)}}, {Op::ScriptMove, {}}, {Op::ScriptUp, {}},
        {{}, {mouse(SDL_MOUSEBUTTONUP, 10, 10)}}},
       {"down 640 360", "up", "down 10 10", "up"}},
  };
  InputFeed script = pump->scriptInput();
  for (const Case& c : cases) {
    // The callback refers to this case's c, so it is set anew before any of the case's events are
    // pumped.
    pump->onPlayerPress([&c] { return c.takeOver; });
    const std::size_t before = game().size();
    for (const Step& f : c.frames) {
      for (SDL_Event e : f.player) SDL_PushEvent(&e);
      // Comparing an empty optional with an Op gives false, so a step without a script action
      // passes all three tests.
      if (f.script == Op::ScriptDown) script.down({640, 360});
      if (f.script == Op::ScriptMove) script.move({600, 300});
      if (f.script == Op::ScriptUp) script.up();
      frame({});
    }
    const std::vector<std::string> all = game();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.seen) << c.what;
    EXPECT_FALSE(h.rt->pointerHeld()) << c.what;
  }
}

// A script's presses and moves reach the game at the points it gave, fractions and all, whatever the window's size
// and whatever else comes through the window, though a window's own events are in whole pixels.
TEST_F(EventPumpTest, AScriptsPointsArriveExactly) {
  enum class Op { Down, Move, Up, PlayerMove };
  struct Frame {
    Op op;
    // Left at its default for a release, which takes no point; the pointer is then expected to
    // stay where the last press or move put it.
    Vec2 at{};
  };
  struct Case {
    const char* what;
    int windowW, windowH;
    std::vector<Frame> frames;  // one each frame
    std::vector<Vec2> positions;  // the game's pointer after each frame
    // The log rounds, and halves go to the even number, so 10.5 reads as 10 and 100.5 as 100. Only
    // the positions above can show that fractions survived.
    std::vector<std::string> seen;
  };
  // Whole window pixels could not carry these points. At 640 x 480 the scale is 0.5, so x 101.25
  // and 101.75 fall at 50.625 and 50.875, within the same pixel, yet both must arrive unchanged. A
  // press off the screen still moves the pointer there, to -0.25, but presses nothing.
  const Case cases[] = {
      {"a tap between pixels", 1280, 720,
       {{Op::Down, {808.75f, 300.25f}}, {Op::Up}},
       {{808.75f, 300.25f}, {808.75f, 300.25f}},
       {"down 809 300", "up"}},
      {"a drag through a letterboxed window, where a pixel is two points", 640, 480,
       {{Op::Down, {100.5f, 200.125f}}, {Op::Move, {101.25f, 199.5f}}, {Op::Move, {101.75f, 199.0f}}, {Op::Up}},
       {{100.5f, 200.125f}, {101.25f, 199.5f}, {101.75f, 199.0f}, {101.75f, 199.0f}},
       {"down 100 200", "up"}},
      {"a wide window's letterbox", 2560, 1080,
       {{Op::Down, {0.3f, 719.6f}}, {Op::Up}},
       {{0.3f, 719.6f}, {0.3f, 719.6f}},
       {"down 0 720", "up"}},
      {"a press just beside the screen reaches nothing, though its pixel rounds onto it", 1280, 720,
       {{Op::Down, {-0.25f, 360.5f}}, {Op::Up}},
       {{-0.25f, 360.5f}, {-0.25f, 360.5f}},
       {}},
      {"the player's moves while the script holds take none of its points", 1280, 720,
       {{Op::Down, {10.5f, 10.5f}}, {Op::PlayerMove, {11, 11}}, {Op::Move, {11.5f, 11.5f}}, {Op::Up}},
       {{10.5f, 10.5f}, {10.5f, 10.5f}, {11.5f, 11.5f}, {11.5f, 11.5f}},
       {"down 10 10", "up"}},
  };
  InputFeed script = pump->scriptInput();
  for (const Case& c : cases) {
    SDL_SetWindowSize(window->window(), c.windowW, c.windowH);
    const std::size_t before = game().size();
    std::vector<Vec2> positions;
    for (const Frame& f : c.frames) {
      switch (f.op) {
        case Op::Down: script.down(f.at); break;
        case Op::Move: script.move(f.at); break;
        case Op::Up: script.up(); break;
        case Op::PlayerMove:
          // A mouse event holds whole pixels, hence the casts; the case using it has a 1280 x 720
          // window, where pixels and logical points coincide. This label has to stay last or get
          // braces, since C++ does not allow a jump to a later label past the initialisation of e.
          SDL_Event e = mouse(SDL_MOUSEMOTION, static_cast<int>(f.at.x), static_cast<int>(f.at.y));
          SDL_PushEvent(&e);
          break;
      }
      frame({});
      // Read after the step, so the entry shows the pointer as the game had it in that frame.
      positions.push_back(h.rt->pointerPosition());
    }
    EXPECT_EQ(positions, c.positions) << c.what;
    const std::vector<std::string> all = game();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.seen) << c.what;
    EXPECT_FALSE(h.rt->pointerHeld()) << c.what;
  }
}

}  // namespace
}  // namespace dtd::test
