#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/AllComponents.h"
#include "app/Game.h"
#include "app/ScenesAhead.h"
#include "app/WindowBackend.h"
#include "app/window/WindowHost.h"
#include "backends/ads/SimulatedAds.h"
#include "runtime/run/Runtime.h"
#include "runtime/base/TextFile.h"
#include "backends/raster/RasterDiskCache.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "backends/sdl/WindowPlayer.h"

namespace dtd {
namespace {

class SdlScreenshots final : public Screenshots {
 public:
  SdlScreenshots(const std::string& assetDir, Log& log) : canvas_(assetDir, log) {}
  bool capture(const DrawList& list, std::span<const DrawCommand> overlay, const std::string& file,
               std::string& why) override {
    return canvas_.capture(list, overlay, file, why);
  }

 private:
  SoftwareCanvas canvas_;
};

#if !defined(__EMSCRIPTEN__)
// The window's icon is the menu's Play button, as the installed icons are (the build makes those from the same art);
// a page's icon is its manifest's.
void giveIcon(SdlWindow& window, const std::string& assets) {
  constexpr std::uintmax_t kIconArtBytes = 1024 * 1024;
  std::vector<std::string> layers;
  std::string why;
  for (const char* art : {"play_button", "play_icon"}) {
    std::string svg;
    if (!readTextFile(assets + "/art/" + art + ".svg", kIconArtBytes, svg, why)) break;
    layers.push_back(std::move(svg));
  }
  if (layers.size() < 2 || !window.setIcon(layers, why))
    say("no window icon: " + why);
}
#endif

// Everything a run in the window holds, kept by the backend: in a browser the page's frame callback plays the run after
// the calls that started it have returned, so nothing it uses may live in their frames.
struct WindowRun {
  explicit WindowRun(const Game& g) : audio(g.opt.assets + "/sounds"), ads(g.opt.ads) {}
  ~WindowRun() {
    driver.reset();
    player.reset();
    ads.detach();
    std::fflush(stdout);
  }
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  SdlAudio audio;  // its sounds are made while the window opens
  SdlWindow window;
  std::optional<SdlDevice> device;
  SimulatedAds ads;
  std::optional<Runtime> rt;
  std::optional<WindowPlayer> player;
  std::optional<FrameDriver> driver;
  std::optional<ScenesAhead> ahead;
};

// The backend over SDL, which lives as long as it does.
class SdlWindowBackend final : public WindowBackend {
 public:
  Display startDisplay(std::string& why) override {
    switch (sdl_.startDisplay(why)) {
      case SdlLibrary::Display::Started: return Display::Started;
      case SdlLibrary::Display::NoneWanted: return Display::NoneWanted;
      case SdlLibrary::Display::Failed: break;
    }
    return Display::Failed;
  }

  int playInWindow(const Game& shared) override {
    // careful: components made by the executable's copy of their code would not match this library's in a
    // dynamic_cast (types of an anonymous namespace are told apart by address), so the window makes its own
    registerAllComponents(registry_);
    game_.emplace(Game{shared.opt, shared.scenes, registry_, shared.deviceState, shared.inputs, shared.outputs,
                       shared.script, shared.start, shared.monkey, shared.tally, shared.stats});
    return play(*game_);
  }

  std::unique_ptr<Screenshots> screenshots(const std::string& assetDir, Log& log) override {
    return std::make_unique<SdlScreenshots>(assetDir, log);
  }

 private:
  int play(const Game& g) {
    run_ = std::make_unique<WindowRun>(g);
    WindowRun& w = *run_;
    std::string why;
    if (!w.window.open("Dough to Door", why)) return fail(why);
#if !defined(__EMSCRIPTEN__)
    giveIcon(w.window, g.opt.assets);
#endif
    if (!sdl_.startAudio(why) || !w.audio.open(why)) say("no sound: " + why);
    SdlDevice& device = w.device.emplace(w.window, g.deviceState);
    Runtime& rt = w.rt.emplace(RuntimeDef{g.scenes, g.registry, device, &w.audio, &w.ads, g.opt.seed});
    openLog(rt, g);
    w.ads.attach(rt);
    w.audio.setLog(&rt.log());
    device.setLog(&rt.log());
#if defined(__EMSCRIPTEN__)
    // careful: a page's files live in its own memory and go with it, and its threads' file calls run on the page's
    // thread, so a page keeps its rasters as textures only
    const std::string artCache;
#else
    const std::string artCache = g.opt.artCache ? RasterDiskCache::defaultFolder() : std::string();
#endif
    WindowPlayer& player =
        w.player.emplace(w.window, w.audio, rt, &w.ads, g.opt.assets, WindowPlayer::Clock::system(), artCache);
    if (std::string cause; !bootAt(rt, g.start, cause)) return fail(cause);
    FrameDriver::Setup setup = driverSetup(g.opt, true);
    letMonkeyPlay(setup, g.monkey, device);
    FrameDriver& driver = w.driver.emplace(
        rt, &w.ads,
        guardingInputs(windowHost(player, device, [&g](Reachability r) { g.deviceState.network = r; }), g.inputs),
        std::move(setup));
    if (!g.opt.script.empty()) driver.start(g.script);
    if (g.opt.autoplay) letPlayerTakeOver(player, driver, device);
    if (g.stats) {
      player.onPresent([&g] { g.stats->present(); });
      player.onHeld([&g](double seconds) { g.stats->held(seconds); });
    }
    w.ahead.emplace(g.scenes, g.registry);
    player.onNextScenes([&w, &rt](const std::function<void(const DrawList&)>& each) { w.ahead->draw(rt, each); });
    return player.run(
        [&driver, &rt, &g] {
          const bool on = driver.tick() == FrameDriver::Progress::Running;
          if (g.stats) g.stats->frame(rt.time(), rt.buildIndex());
          return on;
        },
        [&driver, &rt, &g] {
          const int code = finish(driver, rt, g.tally);
#if defined(__EMSCRIPTEN__)
          // careful: a page's run never returns to main, which gives the summary natively; here it goes to the console
          if (g.stats) g.stats->report();
#endif
          return code == 0 && !rt.log().fileFailure().empty() ? fail(rt.log().fileFailure()) : code;
        });
  }

  SdlLibrary sdl_;
  // careful: in a browser the page's frame callback plays the run once the calls that started it gave up their
  // frames, so the run and what it reads are kept here
  ComponentRegistry registry_;
  std::optional<Game> game_;
  std::unique_ptr<WindowRun> run_;
};

}  // namespace
}  // namespace dtd

extern "C" __attribute__((visibility("default"))) dtd::WindowBackend* dtd_make_window_backend() {
  return new dtd::SdlWindowBackend();
}
