#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/Monkey.h"
#include "scenes/AllComponents.h"
#include "app/FrameDriver.h"
#include "app/Options.h"
#include "runtime/script/Script.h"
#include "app/window/WindowHost.h"
#include "runtime/TempPath.h"
#include "game/ads/MobAdsNetwork.h"
#include "backends/ads/AdOverlay.h"
#include "backends/ads/SimulatedAds.h"
#include "runtime/run/SoundSource.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/WindowPlayer.h"

namespace dtd::test {
namespace {

constexpr std::uint64_t kFrame = 1000;  // the fake clock counts 60'000 ticks a second: 1000 a frame

std::string autoplay() {
  std::ifstream in(DTD_ASSET_DIR "/autoplay/scene4.txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Ends the game through the device's quit service after a number of frames.
struct Quitter final : Component {
  static constexpr std::string_view kType = "Quitter";
  std::string_view typeName() const override { return kType; }
  void update() override {
    if (++frames == after) runtime().quit();
  }
  int after = 30;
  int frames = 0;
};

// Counts the presses that reach its object and the releases that end them.
struct Presses final : Component {
  static constexpr std::string_view kType = "Presses";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent&) override { ++downs; }
  void pointerUp(const PointerEvent&) override { ++ups; }
  int downs = 0;
  int ups = 0;
};

// Moves its object a unit to the right in every frame whose number is a multiple of every.
struct Stepper final : Component {
  static constexpr std::string_view kType = "Stepper";
  std::string_view typeName() const override { return kType; }
  void update() override {
    if (runtime().frame() % every != 0) return;
    Vec3 p = object().localPosition();
    p.x += 1;
    object().setLocalPosition(p);
  }
  int every = 60;
};

// Keeps the logical point of every press, drag and release that reaches its object, in order.
struct Points final : Component {
  static constexpr std::string_view kType = "Points";
  std::string_view typeName() const override { return kType; }
  void pointerDown(const PointerEvent& e) override { seen.push_back(e.screen); }
  void pointerDrag(const PointerEvent& e) override { seen.push_back(e.screen); }
  void pointerUp(const PointerEvent& e) override { seen.push_back(e.screen); }
  std::vector<Vec2> seen;
};

// Opens a link when a press on its object is let go, as the Rate buttons do.
struct Rate final : Component {
  static constexpr std::string_view kType = "Rate";
  std::string_view typeName() const override { return kType; }
  void pointerUp(const PointerEvent&) override { runtime().openLink("https://example.test/rate"); }
};

// The window player on SDL's dummy video and audio drivers, on a clock the test moves: every reading of it is one
// frame later, and what the test schedules happens when the clock passes its tick.
class WindowPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0) << SDL_GetError();
    window = std::make_unique<SdlWindow>();
    std::string why;
    ASSERT_TRUE(window->open("player", why)) << why;
    audio = std::make_unique<SdlAudio>(DTD_ASSET_DIR "/sounds");
    ASSERT_TRUE(audio->open(why)) << why;
    device = std::make_unique<SdlDevice>(*window, given, [this](const std::string& url) { opened.push_back(url); });
    registerAllComponents(registry);
    registry.add<Quitter>().field("after", &Quitter::after);
    registry.add<Presses>();
    registry.add<Points>();
    registry.add<Rate>();
    registry.add<Stepper>().field("every", &Stepper::every);
  }
  void TearDown() override {
    driver.reset();
    player.reset();
    if (ads) ads->detach();
    rt.reset();
    ads.reset();
    device.reset();
    audio.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
  }

  void boot(const SceneLibrary& scenes, int index, const SimulatedAdsConfig* adsConfig = nullptr) {
    if (adsConfig) ads = std::make_unique<SimulatedAds>(*adsConfig);
    rt = std::make_unique<Runtime>(RuntimeDef{scenes, registry, *device, audio.get(), ads.get(), 1});
    rt->log().setTrace(true);
    device->setLog(&rt->log());
    rt->log().observe([this](Channel c, std::string_view text) { lines.push_back({c, rt->time(), std::string(text)}); });
    if (ads) ads->attach(*rt);
    audio->setLog(&rt->log());
    WindowPlayer::Clock clock;
    clock.now = [this] {
      pass(kFrame);
      return now;
    };
    clock.ticksPerSecond = 60 * kFrame;
    clock.idle = [this](std::uint64_t ticks) { pass(ticks); };
    player = std::make_unique<WindowPlayer>(*window, *audio, *rt, ads.get(), DTD_ASSET_DIR, clock);
    ASSERT_TRUE(rt->boot(index));
  }
  // Plays in the window as the player does; a script (if any) ends the run unless until is given, and so does a
  // monkey (if any) once it is done.
  int play(const std::string& text, std::optional<double> until = {}, FrameDriver::AutoplayScripts autoplay = {},
           Monkey* monkey = nullptr) {
    FrameDriver::Setup setup;
    letMonkeyPlay(setup, monkey, *device);
    setup.until = until;
    setup.hashEvery = hashEvery;
    setup.captureFolder = captureFolder;
    setup.captureEvery = 1;
    const bool autoplaying = static_cast<bool>(autoplay);
    setup.autoplay = std::move(autoplay);
    driver = std::make_unique<FrameDriver>(*rt, ads.get(),
                                           windowHost(*player, *device, [this](Reachability r) { given.network = r; }),
                                           std::move(setup));
    if (autoplaying) letPlayerTakeOver(*player, *driver, *device);
    if (!text.empty()) {
      Script script;
      std::string why;
      EXPECT_TRUE(Script::parse(text, script, why)) << why;
      driver->start(std::move(script));
    }
    return player->run([this] { return driver->tick() == FrameDriver::Progress::Running; },
                       [this] { return driver->code(); });
  }
  void pass(std::uint64_t ticks) {
    now += ticks;
    for (auto& [at, what] : schedule)
      if (what && now >= at) std::exchange(what, nullptr)();
  }
  void at(double seconds, std::function<void()> what) {
    schedule.emplace_back(static_cast<std::uint64_t>(seconds * 60 * kFrame), std::move(what));
  }
  static void post(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }
  std::vector<std::pair<double, std::string>> trace() const {
    std::vector<std::pair<double, std::string>> out;
    for (const Line& l : lines)
      if (l.channel == Channel::Trace && l.text.rfind("window ", 0) != 0) out.emplace_back(std::round(l.time * 60), l.text);
    return out;
  }

  HeadlessDevice given;
  std::vector<std::string> opened;  ///< the links the device opened
  ComponentRegistry registry;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlDevice> device;
  std::unique_ptr<SimulatedAds> ads;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<WindowPlayer> player;
  std::unique_ptr<FrameDriver> driver;
  std::uint64_t now = 0;
  int hashEvery = 0;  ///< the state hash lines' period in the runs play() makes; 0 for none
  std::string captureFolder;  ///< screenshots every second of the runs play() makes, in this folder; empty for none
  std::vector<std::pair<std::uint64_t, std::function<void()>>> schedule;
  std::vector<Line> lines;
};

TEST_F(WindowPlayerTest, Scene4PlaysFrameForFrameAsHeadless) {
  Harness headless(DTD_ASSET_DIR "/scenes");
  headless.boot(4);
  ASSERT_EQ(headless.play(autoplay()), "");
  std::vector<std::pair<double, std::string>> expected;
  for (const Line& l : headless.lines)
    if (l.channel == Channel::Trace) expected.emplace_back(std::round(l.time * 60), l.text);

  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  EXPECT_EQ(play(autoplay()), 0) << driver->failure();
  EXPECT_EQ(trace(), expected) << "the same steps in the same frames, the taps going through window events";
  EXPECT_NEAR(static_cast<double>(now) / (60 * kFrame), rt->time(), 2.5 / 60)
      << "a frame of game time for each frame of clock time: the script ran in real time";
}

// The whole state, not only what reaches the trace: every object, component, tween and timer after each 30th frame
// of the window's run is what it is headless, and in the same frames, though the script's presses and drags between
// whole pixels reach the window as mouse events.
TEST_F(WindowPlayerTest, Scene4HashesAsHeadless) {
  auto hashes = [](const std::vector<Line>& log) {
    std::vector<std::pair<double, std::string>> out;
    for (const Line& l : log)
      if (l.channel == Channel::Trace && l.text.rfind("hash ", 0) == 0) out.emplace_back(std::round(l.time * 60), l.text);
    return out;
  };
  Harness headless(DTD_ASSET_DIR "/scenes");
  headless.boot(4);
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse(autoplay(), script, why)) << why;
  FrameDriver::Setup setup;
  setup.hashEvery = 30;
  FrameDriver headlessDriver(*headless.rt, nullptr, headless.host(), setup);
  headlessDriver.start(std::move(script));
  ASSERT_EQ(headlessDriver.run(), 0) << headlessDriver.failure();
  const auto expected = hashes(headless.lines);
  ASSERT_GT(expected.size(), 10u);

  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  hashEvery = 30;
  EXPECT_EQ(play(autoplay()), 0) << driver->failure();
  EXPECT_EQ(hashes(lines), expected);
}

// A script's press and drag between whole pixels of a letterboxed window, where a pixel is more than a point, reach
// the game at the points they reach it headless.
TEST_F(WindowPlayerTest, AScriptsDragBetweenPixelsFollowsItsExactPoints) {
  const std::string board = scene({objectJson("board", R"({"type":"BoxCollider","size":[20,20]},{"type":"Points"})")});
  const std::string text = "down 2.3 -0.7\nwait 0.05\nmove 2.31 -0.69\nwait 0.05\nmove -1.377 1.5\nwait 0.05\nup\nwait 0.05";
  Harness headless;
  headless.registry.add<Points>();
  headless.scenes.add(1, "board.json", board);
  headless.boot(1);
  ASSERT_EQ(headless.play(text), "");
  const std::vector<Vec2> expected = headless.rt->need<Points>("board").seen;
  ASSERT_GT(expected.size(), 4u);
  EXPECT_NE(expected.front().x, std::round(expected.front().x)) << "the press lies between pixels";

  MemorySceneLibrary scenes;
  scenes.add(1, "board.json", board);
  boot(scenes, 1);
  SDL_SetWindowSize(window->window(), 1000, 1000);
  EXPECT_EQ(play(text), 0) << driver->failure();
  EXPECT_EQ(rt->need<Points>("board").seen, expected);
}

// A frame that changes nothing on screen is played and not presented; the window still plays 60 frames a second,
// and presents again as soon as the picture changes, the window asks for its picture again, or a screenshot
// painted a new one.
TEST_F(WindowPlayerTest, APictureThatDidNotChangeIsNotPresentedAgain) {
  MemorySceneLibrary scenes;
  scenes.add(1, "still.json",
             scene({objectJson("egg", R"({"type":"Sprite","art":"egg"},{"type":"Stepper","every":60})")}));
  boot(scenes, 1);
  std::vector<long long> presents;
  player->onPresent([&] { presents.push_back(rt->frame()); });
  at(2.5, [] { post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); });
  captureFolder = tempPath("dtd-window-still");
  std::filesystem::remove_all(captureFolder);
  EXPECT_EQ(play("", 4.0), 0) << driver->failure();
  std::filesystem::remove_all(captureFolder);
  EXPECT_EQ(rt->frame(), 240);
  EXPECT_NEAR(static_cast<double>(now) / (60 * kFrame), 4.0, 2.0 / 60) << "paced at 60 frames a second";
  EXPECT_EQ(presents, (std::vector<long long>{0, 60, 120, 149, 180, 240}))
      << "the first picture, the egg's steps (each in a frame a screenshot was taken in, before the present), and "
         "the window's own request between them";
}

TEST_F(WindowPlayerTest, AStallIsMadeUpByAFewFramesOnly) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  at(1.0, [this] { now += 10 * 60 * kFrame; });
  EXPECT_EQ(play("", 2.0), 0);
  EXPECT_NEAR(rt->time(), 2.0, 1e-9);
  EXPECT_GT(static_cast<double>(now) / (60 * kFrame), 11.9) << "ten seconds of clock passed for four frames";
}

TEST_F(WindowPlayerTest, MinimisedTheGameAndItsSoundWait) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  double minimisedAt = 0, restoredAt = 0;
  int pausedChannels = -1;
  at(1.0, [&] {
    audio->awaitSounds(*rt);  // a sound asked for before the sounds are made is skipped
    audio->play(*rt->find("click").get<SoundSource>());
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // lifecycle events may come twice
  });
  at(1.1, [&] { minimisedAt = rt->time(); });
  at(4.0, [&] {
    pausedChannels = Mix_Paused(-1);
    restoredAt = rt->time();
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  });
  at(5.0, [] { post(SDL_QUIT); });
  EXPECT_EQ(play(""), 0) << "SDL_QUIT (window close, SIGTERM) ends the run cleanly";
  EXPECT_NEAR(restoredAt, minimisedAt, 1e-9) << "no frame while minimised";
  EXPECT_EQ(pausedChannels, 1) << "the click waits with the game";
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_NEAR(rt->time(), 2.0, 0.1) << "a second before and one after; the three seconds away are not made up";
}

TEST_F(WindowPlayerTest, AFullScreenAdHoldsTheGameUntilItsCloseButtonIsPressed) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  SimulatedAdsConfig config;
  config.latency = 0;
  config.fullScreenSeconds = 100;
  boot(scenes, 0, &config);
  double shown = -1, held = -1, closed = -1;
  bool paused = false;
  Uint8 dimmed = 255;
  at(1.0, [this] { MobAdsNetwork::Instance(*rt)->ShowInterstitial(); });
  at(2.0, [&] {
    shown = rt->time();
    paused = ads->paused();
    const std::string file = tempPath("dtd-ad") + ".png";
    std::string why;
    ASSERT_TRUE(player->capture(file, why)) << why;
    const SdlSurfacePtr shot(IMG_Load(file.c_str()));
    ASSERT_NE(shot, nullptr);
    const SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    dimmed = static_cast<const Uint8*>(rgba->pixels)[700 * rgba->pitch + 100 * 4 + 1];
    std::filesystem::remove(file);
  });
  at(3.0, [&] {
    held = rt->time();
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(AdOverlay::kClose.x);  // the window is 1280 x 720: window and logical agree
      e.button.y = static_cast<Sint32>(AdOverlay::kClose.y);
      SDL_PushEvent(&e);
    }
  });
  at(4.0, [&] { closed = rt->time(); });
  at(4.5, [] { post(SDL_QUIT); });
  EXPECT_EQ(play(""), 0);
  EXPECT_TRUE(paused) << "the interstitial asked to hold the game";
  EXPECT_LT(dimmed, 80) << "the ad is drawn over the game";
  EXPECT_NEAR(held, shown, 1e-9) << "no game frame while the ad is up";
  EXPECT_GT(closed, held + 0.9) << "the close button ended the ad and the game went on";
  EXPECT_FALSE(ads->paused());
}

TEST_F(WindowPlayerTest, TheQuitServiceEndsAfterTheFrame) {
  MemorySceneLibrary scenes;
  scenes.add(1, "quit.json", R"({"objects":[{"name":"q","components":[{"type":"Quitter","after":30}]}]})");
  boot(scenes, 1);
  EXPECT_EQ(play(""), 0);
  EXPECT_EQ(rt->frame(), 30) << "updated from frame 1 on, it quit in its 30th update, and that frame was the last";
}

TEST_F(WindowPlayerTest, ScreenshotsComeFromTheWindowAt1280x720) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  SDL_SetWindowSize(window->window(), 1000, 1000);
  const std::string dir = tempPath("dtd-window-shot");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(play("wait 0.5\nscreenshot " + dir + "/a.png\nwait 0.1"), 0) << driver->failure();
  const SdlSurfacePtr shot(IMG_Load((dir + "/a.png").c_str()));
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  std::filesystem::remove_all(dir);
}

TEST_F(WindowPlayerTest, AFailingScriptEndsTheRunWithItsLine) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  EXPECT_EQ(play("wait 0.1\ntap nobody"), 1);
  EXPECT_EQ(driver->failure(), "line 2: tap: object \"nobody\" not found");
}

TEST_F(WindowPlayerTest, ThePlayersPressTakesOverFromTheAutoplay) {
  MemorySceneLibrary scenes;
  scenes.add(1, "one.json", scene({objectJson("a", R"({"type":"BoxCollider","size":[1,1]},{"type":"Presses"})")}));
  boot(scenes, 1);
  bool scriptHeld = false;
  at(1.0, [&] { scriptHeld = rt->pointerHeld(); });
  for (const auto& [when, type] : {std::pair{1.5, SDL_MOUSEBUTTONDOWN}, std::pair{1.7, SDL_MOUSEBUTTONUP}})
    at(when, [type = type] {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 100;  // the window is 1280 x 720: window and logical agree
      e.button.y = 200;
      SDL_PushEvent(&e);
    });
  at(4.0, [] { post(SDL_QUIT); });
  EXPECT_EQ(play("", {}, [](int, std::string& file, std::string& text, std::string&) {
              file = "scene1.txt";
              text = "probe a\ndown 0 0\nwait 2\nprobe a\nup";
              return true;
            }),
            0)
      << driver->failure();
  int probes = 0;
  for (const Line& l : lines) probes += l.text.rfind("probe a ", 0) == 0;
  EXPECT_TRUE(scriptHeld) << "the script was pressing when the player pressed";
  EXPECT_EQ(probes, 1) << "the script stopped at the player's press";
  const Presses& a = rt->need<Presses>("a");
  EXPECT_EQ(a.downs, 1) << "the script pressed on a, the player elsewhere";
  EXPECT_EQ(a.ups, 1) << "the script's press ended when the player took over";
  EXPECT_FALSE(rt->pointerHeld()) << "and the player's press ended too";
  EXPECT_EQ(rt->pointerPosition(), (Vec2{100, 200})) << "the player's press reached the game";
  EXPECT_NEAR(rt->time(), 4.0, 0.1) << "the game went on until the window closed";
}

// The demo taps Rate and opens nothing (the link is only logged); once the player has pressed, Rate opens it.
TEST_F(WindowPlayerTest, TheDemoOpensNoLinkUntilThePlayerTakesOver) {
  MemorySceneLibrary scenes;
  scenes.add(1, "one.json", scene({objectJson("rate", R"({"type":"BoxCollider","size":[1,1]},{"type":"Rate"})")}));
  boot(scenes, 1);
  std::size_t openedByTheDemo = 99;
  at(1.5, [&] { openedByTheDemo = opened.size(); });
  for (const auto& [when, type] : {std::pair{2.0, SDL_MOUSEBUTTONDOWN}, std::pair{2.2, SDL_MOUSEBUTTONUP}})
    at(when, [type = type] {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 640;  // the middle of the window, where the rate object is
      e.button.y = 360;
      SDL_PushEvent(&e);
    });
  at(3.0, [] { post(SDL_QUIT); });
  ASSERT_EQ(play("", {}, [](int, std::string& file, std::string& text, std::string&) {
              file = "scene1.txt";
              text = "wait 0.5\ntap rate\nwait 0.5\ntap rate";
              return true;
            }),
            0)
      << driver->failure();
  EXPECT_EQ(openedByTheDemo, 0u) << "the demo's two taps opened nothing";
  int logged = 0, kept = 0;
  for (const Line& l : lines) {
    logged += l.text == "link https://example.test/rate";
    kept += l.text == "link not opened: the demo plays itself";
  }
  EXPECT_EQ(logged, 3) << "the demo's two links and the player's are in the log";
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/rate"}) << "the player's tap opened it";
}

// A monkey's taps take a player's path through the window's events, and reach Rate as a player's would; yet it
// is no player, so nothing opens: each link is only logged.
TEST_F(WindowPlayerTest, AMonkeyOpensNoLink) {
  MemorySceneLibrary scenes;
  // Rate over the whole screen, so that every tap and drag of the monkey ends on it
  scenes.add(1, "one.json", scene({objectJson("rate", R"({"type":"BoxCollider","size":[20,20]},{"type":"Rate"})")}));
  boot(scenes, 1);
  Monkey monkey(3, 40);
  ASSERT_EQ(play("", {}, {}, &monkey), 0) << driver->failure();
  int taps = 0, logged = 0, kept = 0;
  for (const Line& l : lines) {
    taps += l.text.rfind("monkey tap ", 0) == 0 || l.text.rfind("monkey drag ", 0) == 0;
    logged += l.text == "link https://example.test/rate";
    kept += l.text == "link not opened: a monkey plays";
  }
  EXPECT_GT(taps, 5);
  EXPECT_GT(logged, 5) << "the monkey's taps and drags reached Rate";
  EXPECT_EQ(kept, logged) << "and not one of the links opened";
  EXPECT_EQ(opened, std::vector<std::string>{});
}

// The real player headless without a script: the menu's autoplay taps Play, and the first cooking scene's own script
// begins once it has loaded; the run ends by itself when the menu is back after the end screen.
TEST(HeadlessPlayer, WithoutAScriptEveryLoadedScenePlaysItsAutoplay) {
  const std::string log = tempPath("dtd-chain") + ".log";
  const std::string command = "SDL_VIDEODRIVER=dummy " DTD_PLAYER " --headless --trace --log " + log + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  std::vector<std::string> marks;
  for (std::string line; std::getline(in, line);)
    for (const char* mark : {"\t0\ttrace\tload 1", "\t1\tgame\tFlour Drag ", "\t1\tgame\tEgg 2 Drag "})
      if (line.find(mark) != std::string::npos) marks.emplace_back(mark);
  EXPECT_EQ(marks, (std::vector<std::string>{"\t0\ttrace\tload 1", "\t1\tgame\tFlour Drag ", "\t1\tgame\tEgg 2 Drag "}));
  std::filesystem::remove(log);
}

// --stats writes its summary on standard error at exit, six lines of a fixed shape whose numbers fit together;
// without it there is none.
TEST(HeadlessPlayer, StatsSummariseTheRunOnStandardError) {
  const std::string out = tempPath("dtd-stats") + ".txt";
  const std::string command = "SDL_VIDEODRIVER=dummy " DTD_PLAYER " --headless --scene 4 --until 2 --log /dev/null";
  ASSERT_EQ(std::system((command + " 2>" + out).c_str()), 0);
  std::ifstream plain(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), std::istreambuf_iterator<char>()), "");

  ASSERT_EQ(std::system((command + " --stats 2>" + out).c_str()), 0);
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string n = R"(([0-9.e+-]+))";
  const std::string shapes[] = {
      "dough-to-door: stats: first frame shown " + n + " ms after main began, " + n +
          " ms of processor time since the process began",
      "dough-to-door: stats: " + n + " frames \\(" + n + " a second\\), " + n + " presents \\(" + n +
          " a second\\) in " + n + " s of play",
      "dough-to-door: stats: frame interval p50 " + n + " ms, p99 " + n + " ms, max " + n + " ms",
      "dough-to-door: stats: present interval none",
      "dough-to-door: stats: longest frame interval " + n + " ms, ending at game time " + n + " s in build index " + n,
      "dough-to-door: stats: " + n + " processor seconds per second of play, peak memory " + n + " MB"};
  ASSERT_EQ(lines.size(), std::size(shapes)) << out;
  std::vector<std::vector<double>> numbers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, std::regex(shapes[i]))) << lines[i];
    numbers.emplace_back();
    for (std::size_t k = 1; k < m.size(); ++k) numbers.back().push_back(std::stod(m[k].str()));
  }
  EXPECT_GT(numbers[0][0], 0);
  EXPECT_GE(numbers[0][1], 0);
  EXPECT_EQ(numbers[1][0], 120) << "two seconds of frames";
  EXPECT_GT(numbers[1][1], 60) << "headless plays faster than real time";
  EXPECT_EQ(numbers[1][2], 0) << "nothing is drawn headless";
  EXPECT_LE(numbers[2][0], numbers[2][1]) << lines[2];
  EXPECT_LE(numbers[2][1], numbers[2][2]) << lines[2];
  EXPECT_EQ(numbers[4][0], numbers[2][2]) << "the longest interval is the frames' max";
  EXPECT_GT(numbers[4][1], 0);
  EXPECT_LE(numbers[4][1], 2) << "within the two seconds played";
  EXPECT_EQ(numbers[4][2], 4) << "in scene 4";
  EXPECT_GT(numbers[5][0], 0);
  EXPECT_GT(numbers[5][1], 1) << "megabytes";
  std::filesystem::remove(out);
}

// A run of the real player headless over a small assets folder of its own (one scene at build index 1, a camera
// and nothing else), a settings file and a play script; what it said on standard error and its exit code.
class PlayerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets + "/scenes");
    std::ofstream(assets + "/scenes/build.json") << R"({"1": "one.json"})";
    std::ofstream(assets + "/scenes/one.json") << R"({"objects": [{"name": "cam", "components": [{"type": "Camera"}]}]})";
    std::filesystem::copy_file(DTD_TEST_DATA "/settings/consent-refused.json", settings);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the player on the play script with the arguments given; standard output goes to out ("-": a file of its
  // own). The shell runs before first (a limit, say) before it starts the player.
  int run(const std::string& args, const std::string& out = "-", const std::string& before = "") {
    return bare("SDL_VIDEODRIVER=dummy", "--headless --scene 1 --assets " + assets + " --settings " + settings +
                                             " --script " + script + " " + args,
                out, before);
  }
  // Runs the player in dir with only the arguments given, with the environment's variables set (or unset, as
  // "-u NAME"); its exit code, what it said on standard error in said.
  int bare(const std::string& env, const std::string& args, const std::string& out = "-",
           const std::string& before = "") {
    const std::string command = "cd " + dir + " && " + before + "env " + env + " " DTD_PLAYER " " + args + " > " +
                                (out == "-" ? dir + "/stdout.txt" : out) + " 2> " + dir + "/said.txt";
    const int status = std::system(command.c_str());
    std::ifstream in(dir + "/said.txt");
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every input's bytes and modification time.
  std::vector<std::pair<std::string, std::filesystem::file_time_type>> inputs() const {
    std::vector<std::pair<std::string, std::filesystem::file_time_type>> out;
    for (const std::string& f : {settings, script, assets + "/scenes/build.json", assets + "/scenes/one.json"}) {
      std::ifstream in(f);
      out.emplace_back(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                       std::filesystem::last_write_time(f));
    }
    return out;
  }

  const std::string dir = tempPath("dtd-player-files");
  const std::string assets = dir + "/assets";
  const std::string settings = dir + "/settings.json";
  const std::string script = dir + "/play.txt";
  std::string said;
};

// No output of a run is aimed at one of its inputs: a log, a screenshot or a capture at the play script, the
// settings file or the scene data is refused naming both, and every input keeps its bytes and modification time.
TEST_F(PlayerFiles, NoOutputIsWrittenOverAnInputOfTheRun) {
  struct Case {
    const char* what;
    std::string scriptText, args, message;
  };
  const std::string wait = "wait 0.1\n";
  const std::string scene = assets + "/scenes/one.json";
  const std::string list = assets + "/scenes/build.json";
  const std::string link = dir + "/link.txt";
  std::filesystem::create_symlink(script, link);
  const std::string frames = dir + "/frames";
  const std::string frameScript = frames + "/frame-000120.png";
  // hard links: another name of the same file, which no path comparison sees
  const std::string hardScene = dir + "/hard-scene.txt";
  const std::string hardList = dir + "/hard-list.png";
  const std::string hardFrames = dir + "/hard-frames";
  std::filesystem::create_hard_link(scene, hardScene);
  std::filesystem::create_hard_link(list, hardList);
  std::filesystem::create_directories(hardFrames);
  std::filesystem::create_hard_link(scene, hardFrames + "/frame-000006.png");
  const Case cases[] = {
      {"the log at a hard link to the scene data", wait, "--log " + hardScene,
       hardScene + ": is " + scene + " of the game's assets; the log would overwrite it"},
      {"a screenshot at a hard link to the build list", wait + "screenshot " + hardList + "\n", "--log /dev/null",
       "line 2: screenshot: " + hardList + ": is " + list + " of the game's assets; a screenshot would overwrite it"},
      {"a capture's frame file a hard link to the scene data", "wait 0.3\n",
       "--log /dev/null --capture " + hardFrames + " --capture-every 0.1",
       "capture: " + hardFrames + "/frame-000006.png: is " + scene +
           " of the game's assets; a screenshot would overwrite it"},
      {"the log at the settings file", wait, "--log " + settings,
       settings + ": is the settings file " + settings + "; the log would overwrite it"},
      {"a screenshot at the settings file", wait + "screenshot " + settings + "\n", "--log /dev/null",
       "line 2: screenshot: " + settings + ": is the settings file " + settings + "; a screenshot would overwrite it"},
      {"the log at the play script", wait, "--log " + script,
       script + ": is the play script " + script + "; the log would overwrite it"},
      {"the log at a link to the play script", wait, "--log " + link,
       link + ": is the play script " + script + "; the log would overwrite it"},
      {"a screenshot at the play script", wait + "screenshot " + script + "\n", "--log /dev/null",
       "line 2: screenshot: " + script + ": is the play script " + script + "; a screenshot would overwrite it"},
      {"the log at the scene data", wait, "--log " + scene,
       scene + ": is " + scene + " of the game's assets; the log would overwrite it"},
      {"a screenshot at the build list", wait + "screenshot " + list + "\n", "--log /dev/null",
       "line 2: screenshot: " + list + ": is " + list + " of the game's assets; a screenshot would overwrite it"},
      {"captures among the scene data", wait, "--log /dev/null --capture " + assets + "/scenes",
       assets + "/scenes: lies in the game's assets " + assets + "; captures would be written among them"},
      {"captures at the play script", wait, "--log /dev/null --capture " + script,
       script + ": is the play script " + script + ", not a folder for captures"},
  };
  for (const Case& c : cases) {
    std::ofstream(script) << c.scriptText;
    const auto before = inputs();
    EXPECT_EQ(run(c.args), 1) << c.what << ": " << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(inputs(), before) << c.what;
  }
  // a capture due at 2 s whose file is the play script itself
  std::filesystem::create_directories(frames);
  std::filesystem::rename(script, frameScript);
  std::ofstream(frameScript) << "wait 3\n";
  const std::string command = "SDL_VIDEODRIVER=dummy " DTD_PLAYER " --headless --scene 1 --assets " + assets +
                              " --script " + frameScript + " --log /dev/null --capture " + frames + " 2> " + dir +
                              "/said.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  std::ifstream in(dir + "/said.txt");
  said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("capture: " + frameScript + ": is the play script " + frameScript +
                      "; a screenshot would overwrite it"),
            std::string::npos)
      << said;
  std::ifstream kept(frameScript);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "wait 3\n");
}

// A write that fails ends the run with exit code 1, naming the file and the cause: the log (a file or standard
// output), a script's screenshot and a periodic capture.
TEST_F(PlayerFiles, AWriteThatFailsEndsTheRunNamingTheFileAndTheCause) {
  struct Case {
    const char* what;
    std::string scriptText, args, out, message;
  };
  const std::string probing = "wait 0.1\nprobe cam\nwait 0.1\n";
  const std::string frames = dir + "/frames";
  std::filesystem::create_directories(frames);
  std::filesystem::create_symlink("/dev/full", frames + "/frame-000120.png");
  const std::string full = ": cannot be written: No space left on device";
  const Case cases[] = {
      {"the log to a full device", probing, "--trace --log /dev/full", "-", "/dev/full" + full},
      {"the log to standard output on a full device", probing, "--trace --log -", "/dev/full", "standard output" + full},
      {"a screenshot to a full device", probing + "screenshot /dev/full\n", "--log /dev/null", "-",
       "line 4: screenshot: /dev/full" + full},
      {"a capture to a full device", "wait 3\n", "--log /dev/null --capture " + frames, "-",
       "capture: " + frames + "/frame-000120.png" + full},
  };
  for (const Case& c : cases) {
    std::ofstream(script) << c.scriptText;
    EXPECT_EQ(run(c.args, c.out), 1) << c.what << ": " << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
  }
}

// A folder whose writes do not fit: a tiny filesystem of its own where the test may mount one (as root), else a
// plain folder and a file size limit that the player is started under.
class FullDisk {
 public:
  explicit FullDisk(std::string dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    mounted_ = ::geteuid() == 0 &&
               std::system(("mount -t tmpfs -o size=64k tmpfs " + dir_ + " 2>/dev/null").c_str()) == 0;
  }
  ~FullDisk() {
    if (mounted_) std::system(("umount " + dir_).c_str());
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& dir() const { return dir_; }
  // For the player's shell: the limit, when there is no filesystem to fill.
  std::string before() const { return mounted_ ? "" : "trap '' XFSZ; ulimit -f 1; "; }
  // What the system says of a write that does not fit.
  std::string cause() const { return mounted_ ? "No space left on device" : "File too large"; }
  // Takes up the room that is left, after what is there already.
  void fill() const {
    if (!mounted_) return;
    std::ofstream filler(dir_ + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Every file but the filler, and nothing else.
  void empty() const {
    for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(e.path());
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

// Whether file holds a whole PNG: its signature, and its last chunk the end chunk.
bool wholePng(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string end("IEND\xAE\x42\x60\x82", 8);
  return bytes.size() > 20 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0 &&
         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

// On a full disk a write fails the run naming the file and the cause, and leaves no file cut short: the captures
// that fitted are whole, an existing screenshot and log keep their bytes, and no temporary file stays behind.
TEST_F(PlayerFiles, AFullDiskLeavesNoFileCutShort) {
  const FullDisk disk(dir + "/full");
  const std::string d = disk.dir();
  struct Case {
    const char* what;
    std::string kept;  // a file there before, which must keep its bytes
    std::string scriptText, args, message;
  };
  const std::string cannot = ": cannot be written: " + disk.cause();
  const Case cases[] = {
      {"captures until the disk is full", "", "wait 30\n", "--log /dev/null --capture " + d + " --capture-every 0.1",
       "capture: " + d + "/frame-"},
      {"a screenshot over a good one", d + "/x.png", "wait 0.1\nscreenshot " + d + "/x.png\n", "--log /dev/null",
       "line 2: screenshot: " + d + "/x.png" + cannot},
      {"the log over the last run's", d + "/run.log", "wait 1\n", "--trace --hash-every 1 --log " + d + "/run.log",
       d + "/run.log" + cannot},
  };
  for (const Case& c : cases) {
    disk.empty();
    if (!c.kept.empty()) std::ofstream(c.kept) << "the last run's, whole";
    disk.fill();
    std::ofstream(script) << c.scriptText;
    EXPECT_EQ(run(c.args, "-", disk.before()), 1) << c.what << ": " << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(said.find(cannot), std::string::npos) << c.what << ": " << said;
    if (!c.kept.empty()) {
      std::ifstream in(c.kept);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                "the last run's, whole")
          << c.what;
    }
    for (const auto& e : std::filesystem::directory_iterator(d)) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find(".part-"), std::string::npos) << c.what << ": " << name << " was left behind";
      if (name.starts_with("frame-")) {
        EXPECT_TRUE(wholePng(e.path().string())) << c.what << ": " << name;
      }
    }
  }
}

// Each mistake on the command line is named at once, before anything is played, with the exit code the README
// gives: 2 for the command line itself, 1 for a file that cannot be read or written; the value's range comes from
// the data (this build list has index 1 only). --help and --version print what they are asked for.
TEST_F(PlayerFiles, EachCommandLineMistakeIsNamedAtOnce) {
  std::filesystem::create_directories(dir + "/logdir");
  std::ofstream(dir + "/afile") << "a file";
  struct Case {
    std::string args;
    int code;
    std::string said;
  };
  const std::string base = "--headless --assets " + assets + " ";
  const std::string help = "dough-to-door: --help lists the options\n";
  const Case cases[] = {
      {base + "--scene=1 --until=0.1 --log=/dev/null", 0, ""},
      {base + "--log --trace", 2, "dough-to-door: --log: needs a file or -, got the option --trace\n" + help},
      {base + "--scene abc", 2, "dough-to-door: --scene: needs a build index of the build list: 1, got abc\n" + help},
      {base + "--scene 0", 2, "dough-to-door: --scene: needs a build index of the build list: 1, got 0\n" + help},
      {base + "--autoplay --monkey 5", 2,
       "dough-to-door: --autoplay: cannot go with --monkey: the monkey plays instead of the autoplay\n" + help},
      {base + "--until 1 --stats=yes", 2, "dough-to-door: --stats: takes no value, got yes\n" + help},
      {base + "--scene 1 --script nosuch.txt", 1,
       "dough-to-door: nosuch.txt: cannot be read: No such file or directory\n"},
      {base + "--scene 1 --log logdir", 1, "dough-to-door: logdir: cannot be written: Is a directory\n"},
      {base + "--scene 1 --log nodir/run.log", 1,
       "dough-to-door: nodir/run.log: cannot be written: No such file or directory\n"},
      {base + "--scene 1 --until 100 --log run.log --capture afile", 1,
       "dough-to-door: afile: cannot be written: Not a directory\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bare("SDL_VIDEODRIVER=dummy", c.args), c.code) << c.args;
    EXPECT_EQ(said, c.said) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/run.log")) << "the run was refused before its first frame";

  EXPECT_EQ(bare("SDL_VIDEODRIVER=dummy", "--help --no-such-option"), 0);
  std::ifstream helped(dir + "/stdout.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(helped), std::istreambuf_iterator<char>()), usage());
  EXPECT_EQ(bare("SDL_VIDEODRIVER=dummy", "--version"), 0);
  std::ifstream version(dir + "/stdout.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(version), std::istreambuf_iterator<char>()),
            versionLine() + "\n");
}

// A display that is set must give a window: one that cannot open says so with SDL's reason and fails the run,
// unless --headless says to play without one. Without a display, or with SDL's dummy driver, the player is headless
// by choice, and says once where its screenshots go.
TEST_F(PlayerFiles, AWindowThatCannotOpenFailsUnlessHeadlessIsAskedFor) {
  const std::string args = "--scene 1 --until 0.5 --assets " + assets;
  // careful: with a display set SDL starts D-Bus, whose library leaks at exit, so leak checks are off for these
  // processes; the in-process window tests check our own code for leaks
  const std::string display = "DISPLAY=:59.7 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
  EXPECT_EQ(bare(display + "SDL_VIDEODRIVER=x11", args), 1);
  EXPECT_EQ(said, "dough-to-door: no window: x11 not available on DISPLAY :59.7; --headless plays without one\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "/screenshots")) << "no headless run in its place";

  EXPECT_EQ(bare(display + "SDL_VIDEODRIVER=x11", "--headless --log /dev/null " + args), 0);
  EXPECT_EQ(said, "");

  const std::string note = "dough-to-door: no display: playing headless, a screenshot every 2 s of game time into " +
                           std::filesystem::canonical(dir).string() + "/screenshots\n";
  const std::string byChoice[] = {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  display + "SDL_VIDEODRIVER=dummy"};
  for (const std::string& env : byChoice) {
    std::filesystem::remove_all(dir + "/screenshots");
    EXPECT_EQ(bare(env, args), 0) << env << ": " << said;
    EXPECT_EQ(said, note) << env;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/screenshots")) << env;
  }
}

// Every file the player is pointed at is read only when it is a regular file within its limit; anything else ends
// the run at once with exit 1 and a message naming it, never a hang (each run is cut off after 20 s to show one).
TEST(HeadlessPlayer, AnInputThatIsNoFileOrTooLargeIsRefusedNamingIt) {
  const std::string pipe = tempPath("dtd-input-pipe");
  const std::string folder = tempPath("dtd-input-folder");
  const std::string bigScript = tempPath("dtd-input-big") + ".txt";
  const std::string bigSettings = tempPath("dtd-input-big") + ".json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directories(folder);
  std::ofstream(bigScript) << "wait 1\n" << std::string(Script::kFileBytes, '#');
  std::ofstream(bigSettings) << "{\"a\": 1" << std::string(HeadlessDevice::kFileBytes, ' ') << "}";
  struct Case {
    std::string flag, file, message;
  };
  const Case cases[] = {
      {"--script", pipe, ": is a named pipe, not a file"},
      {"--script", "/dev/zero", ": is a device, not a file"},
      {"--script", folder, ": is a directory, not a file"},
      {"--script", bigScript, ": larger than 1048576 bytes"},
      {"--settings", pipe, ": is a named pipe, not a file"},
      {"--settings", "/dev/zero", ": is a device, not a file"},
      {"--settings", bigSettings, ": larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    const std::string out = tempPath("dtd-input-said") + ".txt";
    const std::string command = "SDL_VIDEODRIVER=dummy timeout 20 " DTD_PLAYER " --headless --scene 1 --log /dev/null " +
                                c.flag + " " + c.file + " > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.flag << " " << c.file;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.flag << " " << c.file << " (124: it hung)";
    std::ifstream said(out);
    const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_EQ(message, "dough-to-door: " + c.file + c.message + "\n") << c.flag;
    std::filesystem::remove(out);
  }
  for (const std::string& f : {pipe, folder, bigScript, bigSettings}) std::filesystem::remove_all(f);
}

// A start that fails says why on standard error, not only in the log: the scene file and line, the object and the
// field.
TEST(HeadlessPlayer, AFailedStartSaysWhyOnStandardError) {
  const std::string assets = tempPath("dtd-bad-start");
  std::filesystem::create_directories(assets + "/scenes");
  std::ofstream(assets + "/scenes/build.json") << R"({"1": "one.json"})";
  std::ofstream(assets + "/scenes/one.json")
      << "{\"objects\": [\n {\"name\": \"x\",\n  \"components\": [{\"type\": \"Nope\"}]}]}";
  const std::string out = assets + "/said.txt";
  const std::string command = "SDL_VIDEODRIVER=dummy " DTD_PLAYER " --headless --scene 1 --log /dev/null --assets " +
                              assets + " > " + out + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream said(out);
  const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  EXPECT_EQ(message,
            "dough-to-door: cannot start at build index 1: one.json:3: object \"x\": field \"type\": unknown "
            "component type \"Nope\"\n");
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace dtd::test
