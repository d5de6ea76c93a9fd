#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "scenes/AllComponents.h"
#include "app/FrameDriver.h"
#include "app/Game.h"
#include "app/InstallLayout.h"
#include "app/Monkey.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/draw/DrawList.h"
#include "app/Options.h"
#include "app/RunInputs.h"
#include "app/RunOutputs.h"
#include "app/RunStats.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/script/Script.h"
#include "app/WindowBackend.h"
#include "app/WindowBackendLibrary.h"
#include "runtime/base/TextFile.h"
#include "backends/ads/AdOverlay.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"

using namespace dtd;

namespace {

constexpr const char* kAutoplayCapture = "screenshots";

// A mistake of the command line, said with where to look; its exit code.
int refuseCommandLine(const std::string& why) {
  say(why);
  say("--help lists the options");
  return 2;
}

// The command line taken into opt; the exit code when the process ends here (--help, --version, a mistake).
std::optional<int> readCommandLine(int argc, char** argv, Options& opt) {
  std::string why;
  if (!parseOptions(argc, argv, opt, why)) return refuseCommandLine(why);
  if (opt.help) std::fputs(usage().c_str(), stdout);
  if (opt.version) std::puts(versionLine().c_str());
  if (opt.help || opt.version) return 0;
  return std::nullopt;
}

// The window, or nullptr to play headless: with --headless, or without a display by choice. A display wanted that
// does not start, or a window library that does not open, is a failure, said in why.
WindowBackend* openWindow(const Options& opt, WindowBackendLibrary& library, std::string& why) {
  if (opt.headless) return nullptr;
  WindowBackend* backend = library.backend(why);
  if (backend) switch (backend->startDisplay(why)) {
      case WindowBackend::Display::Started: return backend;
      case WindowBackend::Display::NoneWanted: return nullptr;
      case WindowBackend::Display::Failed: break;
    }
  why = "no window: " + why + "; --headless plays without one";
  return nullptr;
}

// Without a window the player runs as an autoplay unless a script or the monkey plays. Without a display (and no
// --headless) it also prints the log with its trace lines (scripts may wait on them) and writes screenshots every
// few seconds, saying where, unless the command line says otherwise.
void settleHeadless(Options& opt) {
  if (!opt.monkey && opt.script.empty()) opt.autoplay = true;
  if (opt.headless) return;
  if (opt.log.empty()) {
    opt.log = "-";
    opt.trace = true;
  }
  if (!opt.capture.empty()) return;
  opt.capture = kAutoplayCapture;
  std::error_code ec;
  char every[32];
  std::snprintf(every, sizeof every, "%g", opt.captureEvery);
  say(std::string("no display: playing headless, a screenshot every ") + every + " s of game time into " +
      std::filesystem::absolute(opt.capture, ec).string());
}

// Parsing sees only the text, so the file name is put in front of its message here; a reading
// failure passes on the reason readTextFile gave.
bool readScript(const std::string& file, Script& script, std::string& why) {
  std::string text;
  if (!readTextFile(file, Script::kFileBytes, text, why)) return false;
  if (Script::parse(text, script, why)) return true;
  why = file + ": " + why;
  return false;
}

// Everything a run reads and writes besides the scenes, taken and checked before its first frame.
struct Run {
  HeadlessDevice deviceState;
  RunInputs inputs;
  RunOutputs outputs;
  Script script;
  ComponentRegistry registry;
  std::unique_ptr<Monkey> monkey;
  MonkeyTally tally;

  bool prepare(const Options& opt, bool window, std::string& why) {
    deviceState.network = opt.network;
    if (!opt.settings.empty() && !deviceState.loadSettings(opt.settings, why)) return false;
    inputs.addFile("the play script", opt.script);
    inputs.addFile("the settings file", opt.settings);
    inputs.addFolder("the game's assets", opt.assets);
    if (!outputs.open(opt, inputs, why)) return false;
    if (!opt.script.empty() && !readScript(opt.script, script, why)) return false;
    if (!window) registerAllComponents(registry);  // a window run registers the window library's own copies
    if (opt.monkey) monkey = std::make_unique<Monkey>(opt.seed, *opt.monkey);
    return true;
  }

  // What the monkey did, on standard error.
  void report() const {
    if (monkey)
      std::fprintf(stderr,
                   "dough-to-door: monkey: %lld events, %d launches, %.1f s of game time, worst frame %.2f ms "
                   "(launch %d, frame %lld)\n",
                   monkey->events(), tally.launches, tally.gameTime, tally.worst * 1000, tally.worstLaunch,
                   tally.worstFrame);
  }

  // The exit code of a run that has ended with code, once its log is in place.
  int close(int code) {
    // careful: a log line lost during the run has failed it already, and said so
    if (std::string why; !outputs.close(why) && code == 0) return fail(why);
    return code;
  }
};

// Screenshots open the window library on the first one, so a run that takes none never loads SDL.
int playHeadlessOnce(const Game& g, WindowBackendLibrary& library, bool relaunch) {
  return withRuntime(g, g.deviceState, nullptr, [&](Runtime& rt, SimulatedAds& ads) {
    std::unique_ptr<Screenshots> canvas;
    DrawList list;
    AdOverlay adOverlay;
    std::vector<DrawCommand> overlay;
    FrameDriver::Host host;
    host.quit = [&g] { return g.deviceState.quitRequested; };
    host.setNetwork = [&g](Reachability r) { g.deviceState.network = r; };
    host.screenshot = [&](const std::string& file, std::string& why) {
      if (!canvas) {
        WindowBackend* backend = library.backend(why);
        if (!backend) return false;
        canvas = backend->screenshots(g.opt.assets, rt.log());
      }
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
      if (g.stats) g.stats->frame(rt.time(), rt.buildIndex());
    return finish(driver, rt, g.tally);
  });
}

int playHeadless(const Game& g, WindowBackendLibrary& library) {
  // Another launch follows only a clean exit by a quit request with an unfinished monkey; a
  // failure code, a run without a monkey or any other ending returns at once.
  for (bool relaunch = false;; relaunch = true) {
    const int code = playHeadlessOnce(g, library, relaunch);
    // the game quit before the monkey was done: the player opens it again, and the monkey goes on there
    if (code != 0 || !g.monkey || g.monkey->finished() || !g.deviceState.quitRequested) return code;
    // The device state outlives the launch, so a quit request left standing would be seen by the
    // next one as its own.
    g.deviceState.quitRequested = false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  RunStats stats;  // first, so that the time to the first frame counts from here
  Options opt;
  if (const std::optional<int> done = readCommandLine(argc, argv, opt)) return *done;
  if (opt.assets.empty()) {
    std::string why;
    opt.assets = findAssetFolder(assetFolders(executableFolder(), installLayout()), why);
    if (opt.assets.empty()) return fail(why);
  }
  FileSceneLibrary scenes(opt.assets + "/scenes");
  if (!scenes.problem().empty()) return fail(scenes.problem());
  std::string why;
  const std::optional<int> start = startIndex(opt, scenes.indices(), why);
  if (!start) return refuseCommandLine(why);
  WindowBackendLibrary library;
  WindowBackend* window = openWindow(opt, library, why);
  if (!why.empty()) return fail(why);
  if (!window) settleHeadless(opt);
  Run run;
  if (!run.prepare(opt, window != nullptr, why)) return fail(why);
  const Game game{opt,        scenes,      run.registry, run.deviceState, run.inputs, run.outputs, run.script,
                  *start,     run.monkey.get(), run.tally, opt.stats ? &stats : nullptr};
  const int code = window ? window->playInWindow(game) : playHeadless(game, library);
  library.close();  // the window's run ends before what it used
  run.report();
  if (opt.stats) stats.report();
  return run.close(code);
}
