/*
 * Runs the game without a display: reads the options, prepares the device, optional script and
 * scene library, then boots a scene and steps frames until something ends the run. The script acts
 * before each frame, and its failure or a failed boot becomes the exit code.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/GameComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/Options.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/Script.h"
#include "platform/headless/HeadlessDevice.h"

using namespace dtd;

namespace {

constexpr double kDefaultUntil = 60;  // a run without a script has to end somewhere

// Returns the exit code 1 so that callers can report and leave in one statement; bad options give
// 2 instead.
int fail(const std::string& why) {
  std::fprintf(stderr, "dough-to-door: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string why;
  if (!parseOptions(argc, argv, opt, why)) {
    std::fprintf(stderr, "dough-to-door: %s\n%s", why.c_str(), usage());
    return 2;
  }

  HeadlessDevice device;
  device.network = opt.network;
  if (!opt.settings.empty() && !device.loadSettings(opt.settings, why)) return fail(why);

  Script script;
  if (!opt.script.empty()) {
    std::ifstream in(opt.script);
    if (!in) return fail(opt.script + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (!Script::parse(text.str(), script, why)) return fail(opt.script + ": " + why);
  }

  FileSceneLibrary scenes(opt.assets + "/scenes");
  if (!scenes.problem().empty()) return fail(scenes.problem());
  ComponentRegistry registry;
  registerGameComponents(registry);

  // Built after the scenes, registry and device it is given pointers to, so it is destroyed before
  // them.
  Runtime rt({&scenes, &registry, &device, nullptr, opt.seed});
  std::FILE* logFile = nullptr;
  if (opt.log == "-") rt.log().setFile(stdout);
  else if (!opt.log.empty()) {
    logFile = std::fopen(opt.log.c_str(), "w");
    if (!logFile) return fail(opt.log + ": cannot be written");
    rt.log().setFile(logFile);
  }
  rt.log().setTrace(opt.trace);
  script.attach(rt, {{}, [&device](Reachability r) { device.network = r; }, {}});

  int start = opt.scene.value_or(0);
  // Only the default falls back to the lowest scene present; an index given in the options goes to
  // boot() as it is.
  if (!opt.scene && !scenes.has(start)) start = scenes.lowest();
  int code = 0;
  if (!rt.boot(start)) {
    code = fail("cannot start at build index " + std::to_string(start));
  } else {
    // A negative value means no time limit: a script without one ends the run by finishing.
    const double until = opt.until.value_or(opt.script.empty() ? kDefaultUntil : -1);
    for (;;) {
      const Script::Status s = script.beforeFrame();
      if (s == Script::Status::Failed) {
        code = fail(opt.script + ": " + script.failure());
        break;
      }
      // With an explicit limit, a finished script lets the run go on until that time.
      if (s == Script::Status::Done && !opt.until && !opt.script.empty()) break;
      // Half a frame of tolerance, so rounding in the clock cannot add an extra frame at the
      // limit.
      if (until >= 0 && rt.time() + Runtime::kFrameDuration / 2 > until) break;
      if (device.quitRequested) break;
      rt.step();
    }
  }
  // logFile stays null when logging to stdout, which is therefore left open.
  if (logFile) std::fclose(logFile);
  return code;
}
