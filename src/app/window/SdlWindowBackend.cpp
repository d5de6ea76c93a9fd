#include <cstdio>
#include <memory>
#include <string>

#include "app/AllComponents.h"
#include "app/Game.h"
#include "app/WindowBackend.h"
#include "app/WindowHost.h"
#include "backends/sdl/RasterDiskCache.h"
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

// The backend over SDL, which lives as long as it does.
class SdlWindowBackend final : public WindowBackend {
 public:
  bool startDisplay() override { return sdl_.startDisplay(); }

  int playInWindow(const Game& shared) override {
    // careful: components made by the executable's copy of their code would not match this library's in a
    // dynamic_cast (types of an anonymous namespace are told apart by address), so the window makes its own
    ComponentRegistry registry;
    registerAllComponents(registry);
    const Game g{shared.opt,  shared.scenes, registry, shared.deviceState,
                 shared.inputs, shared.script, shared.start, shared.monkey, shared.tally, shared.stats};
    return play(g);
  }

  std::unique_ptr<Screenshots> screenshots(const std::string& assetDir, Log& log) override {
    return std::make_unique<SdlScreenshots>(assetDir, log);
  }

 private:
  int play(const Game& g) {
    SdlAudio audio(g.opt.assets + "/sounds");  // its sounds are made while the window opens
    SdlWindow window;
    std::string why;
    if (!window.open("Dough to Door", why)) return fail(why);
    if (!sdl_.startAudio(why) || !audio.open(why)) std::fprintf(stderr, "dough-to-door: no sound: %s\n", why.c_str());
    SdlDevice device(window, g.deviceState);
    return withRuntime(g, device, &audio, false, [&](Runtime& rt, SimulatedAds& ads) {
      audio.setLog(&rt.log());
      WindowPlayer player(window, audio, rt, &ads, g.opt.assets, WindowPlayer::Clock::system(),
                          g.opt.artCache ? RasterDiskCache::defaultFolder() : std::string());
      if (std::string cause; !bootAt(rt, g.start, cause)) return fail(cause);
      FrameDriver::Setup setup = driverSetup(g.opt, true);
      setup.monkey = g.monkey;
      FrameDriver driver(rt, &ads,
                         guardingInputs(windowHost(player, device, [&g](Reachability r) { g.deviceState.network = r; }),
                                        g.inputs),
                         std::move(setup));
      if (!g.opt.script.empty()) driver.start(g.script);
      if (g.opt.autoplay) letPlayerTakeOver(player, driver);
      if (g.stats) player.onPresent([&g] { g.stats->present(); });
      player.run([&driver, &g] {
        const bool on = driver.tick() == FrameDriver::Progress::Running;
        if (g.stats) g.stats->frame();
        return on;
      });
      return finish(driver, rt, g.tally);
    });
  }

  SdlLibrary sdl_;
};

}  // namespace
}  // namespace dtd

extern "C" __attribute__((visibility("default"))) dtd::WindowBackend* dtd_make_window_backend() {
  return new dtd::SdlWindowBackend();
}
