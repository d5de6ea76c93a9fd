#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "app/FrameDriver.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/RunInputs.h"
#include "app/RunOutputs.h"
#include "app/RunStats.h"
#include "runtime/script/Script.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd {

/// How a monkey's runs went, over every time it opened the game.
struct MonkeyTally {
  double gameTime = 0;
  double worst = 0;  // the most processor time a frame took, in seconds
  int worstLaunch = 0;
  long long worstFrame = -1;
  int launches = 0;
};

/// What both players share: the command line, the scenes, the components, the device state (settings, network,
/// quit request), the run's inputs and outputs, the script, the monkey (nullptr for none) with its tally, and the
/// run's statistics (nullptr for none).
struct Game {
  const Options& opt;
  const FileSceneLibrary& scenes;
  const ComponentRegistry& registry;
  HeadlessDevice& deviceState;
  const RunInputs& inputs;
  const RunOutputs& outputs;
  const Script& script;
  int start;
  Monkey* monkey;
  MonkeyTally& tally;
  RunStats* stats;  // nullptr without --stats
};

/// Prints "dough-to-door: TEXT" on standard error, its control bytes and bytes that are not UTF-8 escaped as the
/// log escapes them, so that no name or path from outside can steer the terminal or forge a line.
void say(std::string_view text);
/// Prints why on standard error as the player's own line; returns the exit code of a failed run.
int fail(const std::string& why);

/// The host with its screenshots (the script's and the periodic ones) refused where they would write over an input.
FrameDriver::Host guardingInputs(FrameDriver::Host host, const RunInputs& inputs);

/// Boots the run at index; false with the cause the runtime logged in why, for standard error as well as the log.
bool bootAt(Runtime& rt, int index, std::string& why);

/// Points the run's log at the run's log file, if it has one (a relaunch goes on where the runs before it ended).
void openLog(Runtime& rt, const Game& g);

/// Builds the runtime with its log and the stand-in ads SDK and runs the loop on it; a log line that could not be
/// written fails a run that would have ended well.
int withRuntime(const Game& g, DeviceServices& device, AudioSink* audio,
                const std::function<int(Runtime&, SimulatedAds&)>& loop);

/// The driver's setup from the command line; with --autoplay each scene's script is assets/autoplay/scene<N>.txt.
FrameDriver::Setup driverSetup(const Options& opt, bool window);

/// The exit code of a run that has ended, saying why it failed if it did; a monkey's tally takes in the run.
int finish(const FrameDriver& driver, const Runtime& rt, MonkeyTally& tally);

}  // namespace dtd
