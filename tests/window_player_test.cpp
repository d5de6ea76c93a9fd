/*
 * Runs the real window player, with its SDL window, sound and device, inside a test and without
 * waiting for real time. A test calls boot() to build the runtime and the player, schedules
 * actions with at(), then calls play(), which blocks until the run ends. The player's own clock
 * readings move the shared tick count, and that fires the scheduled actions in the middle of the
 * loop, where they post SDL events or note the state. The checks afterwards compare game time with
 * clock time, or the logged lines with a headless run.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "TempPath.h"
#include "game/ads/MobAdsNetwork.h"
#include "backends/ads/AdOverlay.h"
#include "backends/ads/SimulatedAds.h"
#include "runtime/SoundSource.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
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
    // Tests for equality, so quit() is called in one update only, even if more updates follow.
    if (++frames == after) runtime().quit();
  }
  int after = 30;
  int frames = 0;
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
    audio = std::make_unique<SdlAudio>();
    ASSERT_TRUE(audio->open(why)) << why;
    device = std::make_unique<SdlDevice>(*window, given);
    registerAllComponents(registry);
    // Registered beside the game's own components so that a scene's JSON can name the type and set
    // its "after".
    registry.add<Quitter>().field("after", &Quitter::after);
  }
  // The order matters: the player goes first because it was built on all the others, the ads
  // detach while the runtime still exists, and the runtime goes before the ads, device and audio
  // it was given pointers to. SDL shuts down last, once the window and sound are released.
  void TearDown() override {
    player.reset();
    if (ads) ads->detach();
    rt.reset();
    ads.reset();
    device.reset();
    audio.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
  }

  // Call it once, before play(). Without an ads configuration the runtime and the player get a
  // null ads pointer. Tracing and the observer are set up before the scene boots, so lines logged
  // during loading are recorded too.
  void boot(const SceneLibrary& scenes, int index, const SimulatedAdsConfig* adsConfig = nullptr) {
    if (adsConfig) ads = std::make_unique<SimulatedAds>(*adsConfig);
    rt = std::make_unique<Runtime>(RuntimeDef{&scenes, &registry, device.get(), audio.get(), ads.get(), 1});
    rt->log().setTrace(true);
    rt->log().observe([this](Channel c, std::string_view text) { lines.push_back({c, rt->time(), std::string(text)}); });
    if (ads) ads->attach(*rt);
    audio->setLog(&rt->log());
    WindowPlayer::Clock clock;
    // Moves the clock before returning it, so a loop that keeps reading the time always gets
    // further and reaches the scheduled ticks.
    clock.now = [this] {
      pass(kFrame);
      return now;
    };
    clock.ticksPerSecond = 60 * kFrame;
    // Idling advances the clock instead of sleeping, so seconds of waiting cost no real time.
    clock.idle = [this](std::uint64_t ticks) { pass(ticks); };
    player = std::make_unique<WindowPlayer>(*window, *device, *audio, *rt, ads.get(), DTD_ASSET_DIR, clock);
    ASSERT_TRUE(rt->boot(index));
  }
  // Returns the player's exit code: 0 for a clean end, 1 when a script step fails. Network changes
  // made by the script are written to the given device.
  int play(const std::string& text, WindowPlayer::Limits limits) {
    std::string why;
    EXPECT_TRUE(Script::parse(text, script, why)) << why;
    script.attach(*rt, player->scriptHooks([this](Reachability r) { given.network = r; }));
    return player->run(script, limits, capture);
  }
  void pass(std::uint64_t ticks) {
    now += ticks;
    // The slot is emptied before its action is called, so each action runs once, even if it leads
    // to another clock reading. An action must not call at(): growing the vector would invalidate
    // this loop.
    for (auto& [at, what] : schedule)
      if (what && now >= at) std::exchange(what, nullptr)();
  }
  // Counts clock seconds from zero, not game time: 2.0 becomes tick 120000. The two drift apart
  // once the game is held.
  void at(double seconds, std::function<void()> what) {
    schedule.emplace_back(static_cast<std::uint64_t>(seconds * 60 * kFrame), std::move(what));
  }
  static void post(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  }
  // Gives times as whole frames, 0.5 s being frame 30, so rounding errors in the time cannot break
  // a comparison. Lines starting with "window " are dropped to leave what a headless run can be
  // compared with.
  std::vector<std::pair<double, std::string>> trace() const {
    std::vector<std::pair<double, std::string>> out;
    for (const Line& l : lines)
      if (l.channel == Channel::Trace && l.text.rfind("window ", 0) != 0) out.emplace_back(std::round(l.time * 60), l.text);
    return out;
  }

  HeadlessDevice given;
  ComponentRegistry registry;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<SdlDevice> device;
  std::unique_ptr<SimulatedAds> ads;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<WindowPlayer> player;
  Script script;
  FrameCapture capture{"", 0};
  std::uint64_t now = 0;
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
  EXPECT_EQ(play(autoplay(), {true, {}}), 0) << player->failure();
  EXPECT_EQ(trace(), expected) << "the same steps in the same frames, the taps going through window events";
  EXPECT_NEAR(static_cast<double>(now) / (60 * kFrame), rt->time(), 2.5 / 60)
      << "a frame of game time for each frame of clock time: the script ran in real time";
}

TEST_F(WindowPlayerTest, AStallIsMadeUpByAFewFramesOnly) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  // Jumps the clock by 600000 ticks at once, as if one frame had taken ten seconds.
  at(1.0, [this] { now += 10 * 60 * kFrame; });
  EXPECT_EQ(play("", {false, 2.0}), 0);
  EXPECT_NEAR(rt->time(), 2.0, 1e-9);
  // Two seconds of play plus the ten-second stall make 12; about four frames made up take off
  // 0.07, leaving some 11.93. Were the whole stall made up, the run would end near 11.
  EXPECT_GT(static_cast<double>(now) / (60 * kFrame), 11.9) << "ten seconds of clock passed for four frames";
}

TEST_F(WindowPlayerTest, MinimisedTheGameAndItsSoundWait) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  double minimisedAt = 0, restoredAt = 0;
  int pausedChannels = -1;
  at(1.0, [&] {
    audio->play(*rt->find("click").get<SoundSource>());
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // lifecycle events may come twice
  });
  // Read a little later than the event is posted, because the player must first take it from the
  // queue.
  at(1.1, [&] { minimisedAt = rt->time(); });
  at(4.0, [&] {
    // With -1 SDL_mixer returns the number of paused channels, here the one playing the click.
    pausedChannels = Mix_Paused(-1);
    restoredAt = rt->time();
    post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  });
  at(5.0, [] { post(SDL_QUIT); });
  EXPECT_EQ(play("", {}), 0) << "SDL_QUIT (window close, SIGTERM) ends the run cleanly";
  EXPECT_NEAR(restoredAt, minimisedAt, 1e-9) << "no frame while minimised";
  EXPECT_EQ(pausedChannels, 1) << "the click waits with the game";
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_NEAR(rt->time(), 2.0, 0.1) << "a second before and one after; the three seconds away are not made up";
}

TEST_F(WindowPlayerTest, AFullScreenAdHoldsTheGameUntilItsCloseButtonIsPressed) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  SimulatedAdsConfig config;
  // The ad comes without delay and would last far beyond the 4.5 seconds of the run, so only the
  // close button can end it.
  config.latency = 0;
  config.fullScreenSeconds = 100;
  boot(scenes, 0, &config);
  double shown = -1, held = -1, closed = -1;
  bool paused = false;
  // Starts at the brightest value, so the check below fails if the screenshot never gets read.
  Uint8 dimmed = 255;
  at(1.0, [this] { MobAdsNetwork::Instance(*rt)->ShowInterstitial(); });
  at(2.0, [&] {
    shown = rt->time();
    paused = ads->paused();
    const std::string file = tempPath("dtd-ad") + ".png";
    std::string why;
    ASSERT_TRUE(player->capture(file, why)) << why;
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // The green byte of the pixel at x 100, y 700. The conversion above fixes four bytes a pixel
    // in RGBA order, and the pitch is the row length in bytes.
    dimmed = static_cast<const Uint8*>(rgba->pixels)[700 * rgba->pitch + 100 * 4 + 1];
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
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
  EXPECT_EQ(play("", {}), 0);
  EXPECT_TRUE(paused) << "the interstitial asked to hold the game";
  EXPECT_LT(dimmed, 80) << "the ad is drawn over the game";
  EXPECT_NEAR(held, shown, 1e-9) << "no game frame while the ad is up";
  // The press comes at 3 s and this reading at 4 s, so nearly a full second of game time must have
  // passed.
  EXPECT_GT(closed, held + 0.9) << "the close button ended the ad and the game went on";
  EXPECT_FALSE(ads->paused());
}

TEST_F(WindowPlayerTest, TheQuitServiceEndsAfterTheFrame) {
  MemorySceneLibrary scenes;
  scenes.add(1, "quit.json", R"({"objects":[{"name":"q","components":[{"type":"Quitter","after":30}]}]})");
  boot(scenes, 1);
  EXPECT_EQ(play("", {}), 0);
  EXPECT_EQ(rt->frame(), 30) << "updated from frame 1 on, it quit in its 30th update, and that frame was the last";
}

TEST_F(WindowPlayerTest, ScreenshotsComeFromTheWindowAt1280x720) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  // A square window shows that the picture's size and shape do not follow the window's.
  SDL_SetWindowSize(window->window(), 1000, 1000);
  const std::string dir = tempPath("dtd-window-shot");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(play("wait 0.5\nscreenshot " + dir + "/a.png\nwait 0.1", {true, {}}), 0) << player->failure();
  SDL_Surface* shot = IMG_Load((dir + "/a.png").c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

TEST_F(WindowPlayerTest, AFailingScriptEndsTheRunWithItsLine) {
  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  boot(scenes, 4);
  // The script parses, as play() expects; the unknown object is noticed only when its step runs.
  // Script lines count from 1.
  EXPECT_EQ(play("wait 0.1\ntap nobody", {true, {}}), 1);
  EXPECT_EQ(player->failure(), "line 2: tap: object \"nobody\" not found");
}

}  // namespace
}  // namespace dtd::test
