#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/AllComponents.h"
#include "app/FrameDriver.h"
#include "app/Monkey.h"
#include "game/flow/BuildIndex.h"
#include "app/WindowHost.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/DrawList.h"
#include "app/Options.h"
#include "app/RunInputs.h"
#include "app/RunStats.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "app/Script.h"
#include "runtime/TextFile.h"
#include "backends/ads/AdOverlay.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/RasterDiskCache.h"
#include "backends/sdl/WindowPlayer.h"

using namespace dtd;

namespace {

constexpr const char* kAutoplayCapture = "screenshots";

int fail(const std::string& why) {
  std::fprintf(stderr, "dough-to-door: %s\n", why.c_str());
  return 1;
}

// The host with its screenshots (the script's and the periodic ones) refused where they would write over an input.
FrameDriver::Host guardingInputs(FrameDriver::Host host, const RunInputs& inputs) {
  if (!host.screenshot) return host;
  host.screenshot = [shoot = std::move(host.screenshot), &inputs](const std::string& file, std::string& why) {
    why = inputs.clash(file, "a screenshot");
    return why.empty() && shoot(file, why);
  };
  return host;
}

bool readScript(const std::string& file, Script& script, std::string& why) {
  std::string text;
  if (!readTextFile(file, Script::kFileBytes, text, why)) return false;
  if (Script::parse(text, script, why)) return true;
  why = file + ": " + why;
  return false;
}

// Boots the run at index; false with the cause the runtime logged in why, for standard error as well as the log.
bool bootAt(Runtime& rt, int index, std::string& why) {
  auto cause = std::make_shared<std::string>();
  auto booting = std::make_shared<bool>(true);
  rt.log().observe(
      [cause, booting](Channel c, std::string_view text) {
        if (*booting && c == Channel::Error && cause->empty()) *cause = text;
      },
      booting);
  const bool ok = rt.boot(index);
  *booting = false;
  why = "cannot start at build index " + std::to_string(index) + (cause->empty() ? "" : ": " + *cause);
  return ok;
}

// Without a display the player runs headless as an autoplay with the log on standard output, trace lines
// included (scripts may wait on them), and screenshots every few seconds, unless the command line says otherwise.
void headlessDefaults(Options& opt) {
  if (opt.log.empty()) {
    opt.log = "-";
    opt.trace = true;
  }
  if (opt.capture.empty()) opt.capture = kAutoplayCapture;
}

// How a monkey's runs went, over every time it opened the game.
struct MonkeyTally {
  double gameTime = 0;
  double worst = 0;  // the most processor time a frame took, in seconds
  int worstLaunch = 0;
  long long worstFrame = -1;
  int launches = 0;
};

// What both players share: the command line, the scenes, the components, the device state (settings, network,
// quit request), the script, the monkey (nullptr for none) with its tally, and the run's statistics (nullptr for none).
struct Game {
  const Options& opt;
  const FileSceneLibrary& scenes;
  const ComponentRegistry& registry;
  HeadlessDevice& deviceState;
  const RunInputs& inputs;
  const Script& script;
  int start;
  Monkey* monkey;
  MonkeyTally& tally;
  RunStats* stats;  // nullptr without --stats
};

// Points the run's log where the command line says (a relaunch appends to the log of the runs before it); false
// when the file cannot be written.
bool openLog(Runtime& rt, const Options& opt, bool relaunch, std::FILE*& file) {
  if (opt.log == "-") rt.log().setFile(stdout, "standard output");
  else if (!opt.log.empty()) {
    file = std::fopen(opt.log.c_str(), relaunch ? "a" : "w");
    if (!file) return false;
    rt.log().setFile(file, opt.log);
  }
  rt.log().setTrace(opt.trace);
  return true;
}

// Builds the runtime with its log and the stand-in ads SDK, runs the loop on it, and closes the log whatever happens.
int withRuntime(const Game& g, DeviceServices& device, AudioSink* audio, bool relaunch,
                const std::function<int(Runtime&, SimulatedAds&)>& loop) {
  SimulatedAds ads(g.opt.ads);
  Runtime rt({&g.scenes, &g.registry, &device, audio, &ads, g.opt.seed});
  std::FILE* logFile = nullptr;
  if (!openLog(rt, g.opt, relaunch, logFile)) return fail(g.opt.log + ": cannot be written");
  ads.attach(rt);
  int code = loop(rt, ads);
  ads.detach();
  std::fflush(stdout);
  if (logFile) std::fclose(logFile);
  // careful: the lines of the run's last frame, or of one that failed, are only seen to be lost here
  if (code == 0 && !rt.log().fileFailure().empty()) code = fail(rt.log().fileFailure());
  return code;
}

// The driver's setup from the command line; with --autoplay each scene's script is assets/autoplay/scene<N>.txt.
FrameDriver::Setup driverSetup(const Options& opt, bool window) {
  FrameDriver::Setup s;
  s.until = opt.until;
  s.script = opt.script;
  if (opt.autoplay)
    s.autoplay = [dir = opt.assets + "/autoplay/scene"](int index, std::string& file, std::string& text,
                                                         std::string& why) {
      file = dir + std::to_string(index) + ".txt";
      if (!std::filesystem::exists(file)) return false;
      return readTextFile(file, Script::kFileBytes, text, why);
    };
  s.endWhenIdle = !window;
  // careful: the menu's own script plays the game again, so a headless play-through ends when it is back there
  if (!window) s.endAtReturnTo = build::kMainMenu;
  s.captureFolder = opt.capture;
  s.captureEvery = opt.captureEvery;
  s.hashEvery = opt.hashEvery;
  return s;
}

// The exit code of a run that has ended, saying why it failed if it did; a monkey's tally takes in the run.
int finish(const FrameDriver& driver, const Runtime& rt, MonkeyTally& tally) {
  ++tally.launches;
  tally.gameTime += rt.time();
  if (driver.worstFrameSeconds() > tally.worst) {
    tally.worst = driver.worstFrameSeconds();
    tally.worstLaunch = tally.launches;
    tally.worstFrame = driver.worstFrame();
  }
  if (driver.code() != 0) fail(driver.failure());
  return driver.code();
}

int playHeadlessOnce(const Game& g, bool relaunch) {
  return withRuntime(g, g.deviceState, nullptr, relaunch, [&g, relaunch](Runtime& rt, SimulatedAds& ads) {
    std::unique_ptr<SoftwareCanvas> canvas;
    DrawList list;
    AdOverlay adOverlay;
    std::vector<DrawCommand> overlay;
    FrameDriver::Host host;
    host.quit = [&g] { return g.deviceState.quitRequested; };
    host.setNetwork = [&g](Reachability r) { g.deviceState.network = r; };
    host.screenshot = [&](const std::string& file, std::string& why) {
      if (!canvas) canvas = std::make_unique<SoftwareCanvas>(g.opt.assets, rt.log());
      list.build(rt);
      overlay.clear();
      adOverlay.build(ads.display(), overlay);
      return canvas->capture(list, overlay, file, why);
    };
    if (std::string cause; !bootAt(rt, g.start, cause)) return fail(cause);
    FrameDriver::Setup setup = driverSetup(g.opt, false);
    setup.monkey = g.monkey;
    FrameDriver driver(rt, &ads, guardingInputs(std::move(host), g.inputs), std::move(setup));
    if (!g.opt.script.empty() && !relaunch) driver.start(g.script);
    while (driver.tick() == FrameDriver::Progress::Running)
      if (g.stats) g.stats->frame();
    return finish(driver, rt, g.tally);
  });
}

int playHeadless(const Game& g) {
  for (bool relaunch = false;; relaunch = true) {
    const int code = playHeadlessOnce(g, relaunch);
    // the game quit before the monkey was done: the player opens it again, and the monkey goes on there
    if (code != 0 || !g.monkey || g.monkey->finished() || !g.deviceState.quitRequested) return code;
    g.deviceState.quitRequested = false;
  }
}

// Everything a run in the window holds, kept by main: in a browser the page's frame callback plays the run after
// the calls that started it have returned, so nothing it uses may live in their frames.
struct WindowRun {
  explicit WindowRun(const Game& g) : audio(g.opt.assets + "/sounds"), ads(g.opt.ads) {}
  ~WindowRun() {
    driver.reset();
    player.reset();
    ads.detach();
    std::fflush(stdout);
    if (logFile) std::fclose(logFile);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  SdlAudio audio;  // its sounds are made while the window opens
  SdlWindow window;
  std::optional<SdlDevice> device;
  SimulatedAds ads;
  std::optional<Runtime> rt;
  std::FILE* logFile = nullptr;
  std::optional<WindowPlayer> player;
  std::optional<FrameDriver> driver;
};

int playInWindow(const Game& g, SdlLibrary& sdl, std::unique_ptr<WindowRun>& kept) {
  kept = std::make_unique<WindowRun>(g);
  WindowRun& w = *kept;
  std::string why;
  if (!w.window.open("Dough to Door", why)) return fail(why);
  if (!sdl.startAudio(why) || !w.audio.open(why)) std::fprintf(stderr, "dough-to-door: no sound: %s\n", why.c_str());
  SdlDevice& device = w.device.emplace(w.window, g.deviceState);
  Runtime& rt = w.rt.emplace(RuntimeDef{&g.scenes, &g.registry, &device, &w.audio, &w.ads, g.opt.seed});
  if (!openLog(rt, g.opt, false, w.logFile)) return fail(g.opt.log + ": cannot be written");
  w.ads.attach(rt);
  w.audio.setLog(&rt.log());
  WindowPlayer& player = w.player.emplace(w.window, w.audio, rt, &w.ads, g.opt.assets, WindowPlayer::Clock::system(),
                                          g.opt.artCache ? RasterDiskCache::defaultFolder() : std::string());
  if (std::string cause; !bootAt(rt, g.start, cause)) return fail(cause);
  FrameDriver::Setup setup = driverSetup(g.opt, true);
  setup.monkey = g.monkey;
  FrameDriver& driver = w.driver.emplace(
      rt, &w.ads,
      guardingInputs(windowHost(player, device, [&g](Reachability r) { g.deviceState.network = r; }), g.inputs),
      std::move(setup));
  if (!g.opt.script.empty()) driver.start(g.script);
  if (g.opt.autoplay) letPlayerTakeOver(player, driver);
  if (g.stats) player.onPresent([&g] { g.stats->present(); });
  return player.run(
      [&driver, &g] {
        const bool on = driver.tick() == FrameDriver::Progress::Running;
        if (g.stats) g.stats->frame();
        return on;
      },
      [&driver, &rt, &g] {
        const int code = finish(driver, rt, g.tally);
        return code == 0 && !rt.log().fileFailure().empty() ? fail(rt.log().fileFailure()) : code;
      });
}

}  // namespace

int main(int argc, char** argv) {
  RunStats stats;
  Options opt;
  std::string why;
  if (!parseOptions(argc, argv, opt, why)) {
    std::fprintf(stderr, "dough-to-door: %s\n%s", why.c_str(), usage());
    return 2;
  }
  if (opt.help) {
    std::fputs(usage(), stdout);
    return 0;
  }

  FileSceneLibrary scenes(opt.assets + "/scenes");
  if (!scenes.problem().empty()) return fail(scenes.problem());
  int start = opt.scene.value_or(0);
  if (!opt.scene && !scenes.has(start)) start = scenes.lowest();

  SdlLibrary sdl;
  const bool window = !opt.headless && sdl.startDisplay();
  if (opt.monkey) opt.autoplay = false;  // the monkey is the player
  else if (!window && opt.script.empty()) opt.autoplay = true;
  if (!window && !opt.headless) headlessDefaults(opt);

  HeadlessDevice deviceState;
  deviceState.network = opt.network;
  if (!opt.settings.empty() && !deviceState.loadSettings(opt.settings, why)) return fail(why);
  RunInputs inputs;
  inputs.addFile("the play script", opt.script);
  inputs.addFile("the settings file", opt.settings);
  inputs.addFolder("the game's assets", opt.assets);
  if (opt.log != "-" && !opt.log.empty())
    if (const std::string clash = inputs.clash(opt.log, "the log"); !clash.empty()) return fail(clash);
  if (!opt.capture.empty())
    if (const std::string clash = inputs.folderClash(opt.capture, "captures"); !clash.empty()) return fail(clash);
  Script script;
  if (!opt.script.empty() && !readScript(opt.script, script, why)) return fail(why);
  ComponentRegistry registry;
  registerAllComponents(registry);

  std::unique_ptr<Monkey> monkey;
  if (opt.monkey) monkey = std::make_unique<Monkey>(opt.seed, *opt.monkey);
  MonkeyTally tally;
  const Game game{opt, scenes, registry, deviceState, inputs, script, start, monkey.get(), tally, opt.stats ? &stats : nullptr};
  std::unique_ptr<WindowRun> windowRun;
  const int code = window ? playInWindow(game, sdl, windowRun) : playHeadless(game);
  if (monkey)
    std::fprintf(stderr,
                 "dough-to-door: monkey: %lld events, %d launches, %.1f s of game time, worst frame %.2f ms "
                 "(launch %d, frame %lld)\n",
                 monkey->events(), tally.launches, tally.gameTime, tally.worst * 1000, tally.worstLaunch,
                 tally.worstFrame);
  if (opt.stats) {
    const std::string summary = stats.summary();
    for (std::size_t at = 0, end; (end = summary.find('\n', at)) != std::string::npos; at = end + 1)
      std::fprintf(stderr, "dough-to-door: %.*s\n", static_cast<int>(end - at), summary.data() + at);
  }
  return code;
}
