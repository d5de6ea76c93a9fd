/*
 * Helpers around one run of the game: they turn the options into a driver setup, build the runtime
 * with its log and ads, boot a scene and turn the outcome into an exit code. withRuntime() owns
 * the runtime and the ads only while its loop runs, so nothing the loop leaves behind may refer to
 * them. finish() reports a run's own failure, while withRuntime() adds a lost log line only when
 * the code is still 0.
 */
#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/flow/BuildIndex.h"
#include "runtime/base/Quote.h"
#include "runtime/base/TextFile.h"

namespace dtd {

void say(std::string_view text) {
  const std::string line = "dough-to-door: " + printable(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int fail(const std::string& why) {
  say(why);
  return 1;
}

FrameDriver::Host guardingInputs(FrameDriver::Host host, const RunInputs& inputs) {
  if (!host.screenshot) return host;
  // Holds inputs by reference, so they must outlive the host. A clash leaves its message in why,
  // and shoot is not called.
  host.screenshot = [shoot = std::move(host.screenshot), &inputs](const std::string& file, std::string& why) {
    why = inputs.clash(file, "a screenshot");
    return why.empty() && shoot(file, why);
  };
  return host;
}

bool bootAt(Runtime& rt, int index, std::string& why) {
  // Shared with the observer, which may stay with the log after this returns; booting then keeps
  // it from recording anything.
  auto cause = std::make_shared<std::string>();
  auto booting = std::make_shared<bool>(true);
  rt.log().observe(
      [cause, booting](Channel c, std::string_view text) {
        if (*booting && c == Channel::Error && cause->empty()) *cause = text;
      },
      booting);
  const bool ok = rt.boot(index);
  *booting = false;
  // Filled on success too, so only the result tells whether it matters.
  why = "cannot start at build index " + std::to_string(index) + (cause->empty() ? "" : ": " + *cause);
  return ok;
}

void openLog(Runtime& rt, const Game& g) {
  if (g.outputs.log()) rt.log().setFile(g.outputs.log(), g.outputs.logName());
  rt.log().setTrace(g.opt.trace);
}

int withRuntime(const Game& g, DeviceServices& device, AudioSink* audio,
                const std::function<int(Runtime&, SimulatedAds&)>& loop) {
  SimulatedAds ads(g.opt.ads);
  Runtime rt({g.scenes, g.registry, device, audio, &ads, g.opt.seed});
  openLog(rt, g);
  ads.attach(rt);
  int code = loop(rt, ads);
  ads.detach();
  std::fflush(stdout);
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
    // This launch was counted above, so the numbers start at 1; a tie keeps the earlier launch.
    tally.worstLaunch = tally.launches;
    tally.worstFrame = driver.worstFrame();
  }
  if (driver.code() != 0) fail(driver.failure());
  return driver.code();
}

}  // namespace dtd
