#include <cstdio>
#include <memory>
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

bool readScript(const std::string& file, Script& script, std::string& why) {
  std::string text;
  if (!readTextFile(file, Script::kFileBytes, text, why)) return false;
  if (Script::parse(text, script, why)) return true;
  why = file + ": " + why;
  return false;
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

// Screenshots open the window library on the first one, so a run that takes none never loads SDL.
int playHeadlessOnce(const Game& g, WindowBackendLibrary& library, bool relaunch) {
  return withRuntime(g, g.deviceState, nullptr, relaunch, [&](Runtime& rt, SimulatedAds& ads) {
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
  for (bool relaunch = false;; relaunch = true) {
    const int code = playHeadlessOnce(g, library, relaunch);
    // the game quit before the monkey was done: the player opens it again, and the monkey goes on there
    if (code != 0 || !g.monkey || g.monkey->finished() || !g.deviceState.quitRequested) return code;
    g.deviceState.quitRequested = false;
  }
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

  if (opt.assets.empty()) {
    opt.assets = findAssetFolder(assetFolders(executableFolder(), installLayout()), why);
    if (opt.assets.empty()) return fail(why);
  }
  FileSceneLibrary scenes(opt.assets + "/scenes");
  if (!scenes.problem().empty()) return fail(scenes.problem());
  int start = opt.scene.value_or(0);
  if (!opt.scene && !scenes.has(start)) start = scenes.lowest();

  WindowBackendLibrary library;
  WindowBackend* backend = nullptr;
  if (!opt.headless) {
    backend = library.backend(why);
    if (!backend) std::fprintf(stderr, "dough-to-door: no window: %s\n", why.c_str());
  }
  const bool window = backend && backend->startDisplay();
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
  if (!window) registerAllComponents(registry);  // a window run registers the window library's own copies

  std::unique_ptr<Monkey> monkey;
  if (opt.monkey) monkey = std::make_unique<Monkey>(opt.seed, *opt.monkey);
  MonkeyTally tally;
  const Game game{opt, scenes, registry, deviceState, inputs, script, start, monkey.get(), tally, opt.stats ? &stats : nullptr};
  const int code = window ? backend->playInWindow(game) : playHeadless(game, library);
  library.close();  // the window's run ends before what it used
  if (monkey)
    std::fprintf(stderr,
                 "dough-to-door: monkey: %lld events, %d launches, %.1f s of game time, worst frame %.2f ms "
                 "(launch %d, frame %lld)\n",
                 monkey->events(), tally.launches, tally.gameTime, tally.worst * 1000, tally.worstLaunch,
                 tally.worstFrame);
  if (opt.stats) stats.report();
  return code;
}
