#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/AllComponents.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/DrawList.h"
#include "app/Options.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "app/Script.h"
#include "backends/ads/AdOverlay.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/FrameCapture.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/RasterDiskCache.h"
#include "backends/sdl/WindowPlayer.h"

using namespace dtd;

namespace {

constexpr double kDefaultUntil = 60;        // a headless run without a script has to end somewhere
constexpr const char* kAutoplayCapture = "screenshots";

int fail(const std::string& why) {
  std::fprintf(stderr, "dough-to-door: %s\n", why.c_str());
  return 1;
}

bool readScript(const std::string& file, Script& script, std::string& why) {
  std::ifstream in(file);
  if (!in) {
    why = file + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (Script::parse(text.str(), script, why)) return true;
  why = file + ": " + why;
  return false;
}

// Without a display the player runs headless as an autoplay: the start scene's own script, the log on standard
// output with trace lines (scripts may wait on them) and screenshots every few seconds, unless the command line
// says otherwise.
void autoplayDefaults(Options& opt, int start) {
  const std::string script = opt.assets + "/autoplay/scene" + std::to_string(start) + ".txt";
  if (opt.script.empty() && std::filesystem::exists(script)) opt.script = script;
  if (opt.log.empty()) {
    opt.log = "-";
    opt.trace = true;
  }
  if (opt.capture.empty()) opt.capture = kAutoplayCapture;
}

// What both players share: the command line, the scenes, the components, the given device record and the script.
struct Game {
  const Options& opt;
  const FileSceneLibrary& scenes;
  const ComponentRegistry& registry;
  HeadlessDevice& given;
  Script& script;
  int start;
};

// Builds the runtime with its log, runs the loop on it, and closes the log whatever happens.
int withRuntime(const Game& g, DeviceServices& device, AudioSink* audio, const std::function<int(Runtime&)>& loop) {
  Runtime rt({&g.scenes, &g.registry, &device, audio, g.opt.seed});
  std::FILE* logFile = nullptr;
  if (g.opt.log == "-") rt.log().setFile(stdout);
  else if (!g.opt.log.empty()) {
    logFile = std::fopen(g.opt.log.c_str(), "w");
    if (!logFile) return fail(g.opt.log + ": cannot be written");
    rt.log().setFile(logFile);
  }
  rt.log().setTrace(g.opt.trace);
  const int code = loop(rt);
  std::fflush(stdout);
  if (logFile) std::fclose(logFile);
  return code;
}

int playHeadless(const Game& g) {
  return withRuntime(g, g.given, nullptr, [&g](Runtime& rt) {
    SimulatedAds ads(rt, g.opt.ads);
    AdsSdk::install(&ads);
    std::unique_ptr<SoftwareCanvas> canvas;
    DrawList list;
    AdOverlay adOverlay;
    std::vector<DrawCommand> overlay;
    auto shoot = [&](const std::string& file, std::string& why) {
      if (!canvas) canvas = std::make_unique<SoftwareCanvas>(g.opt.assets, rt.log());
      list.build(rt);
      overlay.clear();
      adOverlay.build(ads.display(), overlay);
      return canvas->capture(list, overlay, file, why);
    };
    g.script.attach(rt, {{}, [&g](Reachability r) { g.given.network = r; }, shoot});
    if (!rt.boot(g.start)) return fail("cannot start at build index " + std::to_string(g.start));
    FrameCapture periodic(g.opt.capture, g.opt.captureEvery);
    const bool scripted = !g.opt.script.empty();
    const double until = g.opt.until.value_or(scripted ? -1 : kDefaultUntil);
    for (;;) {
      const Script::Status s = g.script.beforeFrame();
      if (s == Script::Status::Failed) return fail(g.opt.script + ": " + g.script.failure());
      if (s == Script::Status::Done && !g.opt.until && scripted) return 0;
      if (until >= 0 && rt.time() + Runtime::kFrameDuration / 2 > until) return 0;
      if (g.given.quitRequested) return 0;
      ads.advance(Runtime::kFrameDuration);
      ads.flush();  // careful: every ad event due by now reaches this frame, so a run plays the same each time
      if (ads.paused()) continue;  // a full-screen ad holds the game; the script's frames go on
      rt.step();
      if (const std::string file = periodic.due(rt.time(), rt.frame()); !file.empty()) {
        std::string why;
        if (!shoot(file, why)) return fail("capture: " + why);
      }
    }
  });
}

int playInWindow(const Game& g, SdlLibrary& sdl) {
  SdlAudio audio;  // its sounds are made while the window opens
  SdlWindow window;
  std::string why;
  if (!window.open("Dough to Door", why)) return fail(why);
  if (!sdl.startAudio(why) || !audio.open(why)) std::fprintf(stderr, "dough-to-door: no sound: %s\n", why.c_str());
  SdlDevice device(window, g.given);
  return withRuntime(g, device, &audio, [&](Runtime& rt) {
    audio.setLog(&rt.log());
    SimulatedAds ads(rt, g.opt.ads);
    AdsSdk::install(&ads);
    WindowPlayer player(window, device, audio, rt, &ads, g.opt.assets, WindowPlayer::Clock::system(),
                        g.opt.artCache ? RasterDiskCache::defaultFolder() : std::string());
    g.script.attach(rt, player.scriptHooks([&g](Reachability r) { g.given.network = r; }));
    if (!rt.boot(g.start)) return fail("cannot start at build index " + std::to_string(g.start));
    FrameCapture periodic(g.opt.capture, g.opt.captureEvery);
    const int code = player.run(g.script, {!g.opt.script.empty(), g.opt.until}, periodic);
    if (code != 0) fail(g.opt.script + ": " + player.failure());
    return code;
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string why;
  if (!parseOptions(argc, argv, opt, why)) {
    std::fprintf(stderr, "dough-to-door: %s\n%s", why.c_str(), usage());
    return 2;
  }

  FileSceneLibrary scenes(opt.assets + "/scenes");
  if (!scenes.problem().empty()) return fail(scenes.problem());
  int start = opt.scene.value_or(0);
  if (!opt.scene && !scenes.has(start)) start = scenes.lowest();

  SdlLibrary sdl;
  const bool window = !opt.headless && sdl.startDisplay();
  if (!window && !opt.headless) autoplayDefaults(opt, start);

  HeadlessDevice given;
  given.network = opt.network;
  if (!opt.settings.empty() && !given.loadSettings(opt.settings, why)) return fail(why);
  Script script;
  if (!opt.script.empty() && !readScript(opt.script, script, why)) return fail(why);
  ComponentRegistry registry;
  registerAllComponents(registry);

  const Game game{opt, scenes, registry, given, script, start};
  return window ? playInWindow(game, sdl) : playHeadless(game);
}
