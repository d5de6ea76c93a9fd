#pragma once

#include <optional>
#include <string>

#include "services/DeviceServices.h"
#include "backends/ads/SimulatedAdsConfig.h"

namespace dtd {

/// The player's command line.
struct Options {
  bool help = false;              ///< --help or -h: print the usage and do nothing else
  bool headless = false;
  std::optional<int> scene;       ///< build index to start at; the menu (0) when not given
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

/// Parses argv; false with a message in error when an option is unknown or malformed. Numbers are checked whole
/// and in range: build indices 0..1000, seeds of 64 bits, seconds up to kLongestSeconds.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The usage text.
const char* usage();

}  // namespace dtd
