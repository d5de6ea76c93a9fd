#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/flow/BuildIndex.h"
#include "runtime/base/TextFile.h"

namespace dtd {

int fail(const std::string& why) {
  std::fprintf(stderr, "dough-to-door: %s\n", why.c_str());
  return 1;
}

FrameDriver::Host guardingInputs(FrameDriver::Host host, const RunInputs& inputs) {
  if (!host.screenshot) return host;
  host.screenshot = [shoot = std::move(host.screenshot), &inputs](const std::string& file, std::string& why) {
    why = inputs.clash(file, "a screenshot");
    return why.empty() && shoot(file, why);
  };
  return host;
}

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

int withRuntime(const Game& g, DeviceServices& device, AudioSink* audio, bool relaunch,
                const std::function<int(Runtime&, SimulatedAds&)>& loop) {
  SimulatedAds ads(g.opt.ads);
  Runtime rt({g.scenes, g.registry, device, audio, &ads, g.opt.seed});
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

}  // namespace dtd
