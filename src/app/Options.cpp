#include "app/Options.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "runtime/base/CheckedNumber.h"
#include "runtime/base/Quote.h"
#include "services/DeviceServices.h"

namespace dtd {
namespace {

constexpr int kHighestBuildIndex = 1000;

// Seconds of game time, up to the longest any option may ask for (above 0 when it is a period).
bool seconds(std::string_view s, double& out, bool period = false) {
  const auto n = checkedNumber(s, 0.0, kLongestSeconds);
  if (!n || (period && *n == 0)) return false;
  out = *n;
  return true;
}

std::string secondsWanted(bool period = false) {
  return std::string(period ? "seconds above 0" : "seconds from 0") + " up to " +
         std::to_string(static_cast<long long>(kLongestSeconds)) + " (a week)";
}

// far more than any run needs, and far inside what the frame count holds at the longest pauses
constexpr long long kMostMonkeyEvents = 1'000'000'000;

constexpr std::string_view kFlags[] = {"--headless", "--trace", "--autoplay", "--no-art-cache", "--stats", "--help", "-h"};
constexpr std::string_view kValued[] = {"--scene",   "--script",  "--log",     "--seed",          "--network",
                                        "--settings", "--until",  "--assets",  "--capture",       "--capture-every",
                                        "--ads-fill", "--ads-latency", "--ads-fullscreen",
                                        "--hash-every", "--monkey"};

bool known(std::string_view a, std::span<const std::string_view> names) {
  for (std::string_view n : names)
    if (a == n) return true;
  return false;
}

}  // namespace

const char* usage() {
  return "usage: dough-to-door [--headless] [--scene N] [--script FILE] [--autoplay] [--log FILE|-] [--trace]\n"
         "                     [--seed N] [--network none|mobile|local] [--settings FILE] [--until SECONDS]\n"
         "                     [--assets DIR] [--help|-h]\n"
         "                     [--capture DIR] [--capture-every SECONDS] [--no-art-cache] [--hash-every FRAMES]\n"
         "                     [--ads-fill ok|fail|every:N] [--ads-latency SECONDS] [--ads-fullscreen SECONDS]\n"
         "                     [--monkey EVENTS] [--stats]\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto bad = [&](const std::string& what) {
      error = std::string(a) + " needs " + what;
      return false;
    };
    const bool flag = known(a, kFlags);
    if (!flag && !known(a, kValued)) {
      error = "unknown option " + shortened(a);
      return false;
    }
    if (!flag && i + 1 >= argc) return bad("a value");
    const std::string_view v = flag ? "" : argv[++i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      return true;
    } else if (a == "--headless") out.headless = true;
    else if (a == "--trace") out.trace = true;
    else if (a == "--autoplay") out.autoplay = true;
    else if (a == "--no-art-cache") out.artCache = false;
    else if (a == "--stats") out.stats = true;
    else if (a == "--scene") {
      const auto n = checkedNumber(v, 0, kHighestBuildIndex);
      if (!n) return bad("a build index from 0 to " + std::to_string(kHighestBuildIndex));
      out.scene = *n;
    } else if (a == "--script") out.script = v;
    else if (a == "--log") out.log = v;
    else if (a == "--seed") {
      const auto n = checkedNumber(v, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
      if (!n) return bad("an integer from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()));
      out.seed = *n;
    } else if (a == "--network") {
      if (!parseReachability(v, out.network)) return bad("none, mobile or local");
    } else if (a == "--settings") out.settings = v;
    else if (a == "--until") {
      double s = 0;
      if (!seconds(v, s)) return bad(secondsWanted());
      out.until = s;
    } else if (a == "--assets") out.assets = v;
    else if (a == "--capture") out.capture = v;
    else if (a == "--capture-every") {
      if (!seconds(v, out.captureEvery, true)) return bad(secondsWanted(true));
    } else if (a == "--hash-every") {
      const auto frames = checkedNumber<int>(v, 1, std::numeric_limits<int>::max());
      if (!frames) return bad("a frame count of at least 1");
      out.hashEvery = *frames;
    } else if (a == "--ads-fill") {
      std::string why;
      if (!parseAdsFill(v, out.ads, why)) return bad("ok, fail or every:N");
    } else if (a == "--ads-latency") {
      if (!seconds(v, out.ads.latency)) return bad(secondsWanted());
    } else if (a == "--ads-fullscreen") {
      if (!seconds(v, out.ads.fullScreenSeconds)) return bad(secondsWanted());
    } else if (a == "--monkey") {
      const auto events = checkedNumber<long long>(v, 1, kMostMonkeyEvents);
      if (!events) return bad("a number of events from 1 to 1000000000");
      out.monkey = *events;
    }
  }
  return true;
}

}  // namespace dtd
