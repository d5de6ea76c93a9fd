#pragma once

#include <optional>
#include <span>
#include <string>

#include "services/DeviceServices.h"
#include "backends/ads/SimulatedAdsConfig.h"

namespace dtd {

/// The player's command line.
struct Options {
  bool help = false;              ///< --help or -h: print the help and do nothing else
  bool version = false;           ///< --version: print the version and do nothing else
  bool headless = false;
  std::string scene;              ///< build index to start at, as given (startIndex checks it); empty: the menu
  std::string script;             ///< play script file; empty for none
  bool autoplay = false;          ///< every scene that loads plays its own autoplay script
  std::string log;                ///< log file, "-" for standard output; empty for no log
  bool trace = false;
  bool artCache = true;           ///< rasterised art kept on disk between window runs (--no-art-cache: not)
  std::uint64_t seed = 1;
  Reachability network = Reachability::LocalNetwork;
  std::string settings;           ///< JSON file of persistent integer settings
  std::optional<double> until;    ///< stop after this many seconds of game time
  std::optional<long long> monkey;  ///< random events played after the script (or at once), without autoplay
  std::string capture;            ///< folder for periodic PNG screenshots; empty for none
  double captureEvery = 2;        ///< seconds of game time between periodic screenshots
  int hashEvery = 0;              ///< frames between state hash trace lines; 0 for none
  bool stats = false;             ///< a summary of what the run cost, on standard error at exit
  std::string assets;             ///< the game's asset folder; empty: where the player finds them (InstallLayout)
  SimulatedAdsConfig ads;         ///< how the stand-in ads SDK fills, how slow it is, how long full-screen ads stay
};

/// Parses argv (`--opt value` or `--opt=value`); false with "OPTION: needs ..." in error when an option is unknown,
/// its value missing, malformed or out of range, its value looks like another option (only `--opt=--value` takes
/// such a value), or it cannot go with another one given. --help and --version end the parse at once. Numbers are
/// checked whole and in range: seeds of 64 bits, seconds up to kLongestSeconds.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The build index the run starts at: --scene when it is one of the build list's indices (lowest first), else the
/// main menu (0) or, when the list has none, its lowest; nothing with "--scene: needs ..." in error, naming the
/// list's indices, when --scene is not one of them.
std::optional<int> startIndex(const Options& opt, std::span<const int> buildIndices, std::string& error);

/// The help: a synopsis, then one line an option (its value, what it does, its default) in groups, then the exit codes.
const std::string& usage();

/// "dough-to-door VERSION".
std::string versionLine();

}  // namespace dtd
