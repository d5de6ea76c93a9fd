#include "app/Options.h"

#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>

#include "services/DeviceServices.h"

namespace dtd {
namespace {

bool integer(const char* s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return *s && *end == '\0';
}

bool seconds(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return *s && *end == '\0' && out >= 0;
}

// far more than any run needs, and far inside what the frame count holds at the longest pauses
constexpr long long kMostMonkeyEvents = 1'000'000'000;

constexpr std::string_view kFlags[] = {"--headless", "--trace", "--autoplay", "--no-art-cache"};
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
  return "usage: dough-to-door [--headless] [--scene N] [--script FILE] [--autoplay] [--log FILE|-] [--trace]\
"
         "                     [--seed N] [--network none|mobile|local] [--settings FILE] [--until SECONDS]\
"
         "                     [--assets DIR]\
"
         "                     [--capture DIR] [--capture-every SECONDS] [--no-art-cache] [--hash-every FRAMES]\
"
         "                     [--ads-fill ok|fail|every:N] [--ads-latency SECONDS] [--ads-fullscreen SECONDS]\n"
         "                     [--monkey EVENTS]\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto bad = [&](const char* what) {
      error = std::string(a) + " needs " + what;
      return false;
    };
    const bool flag = known(a, kFlags);
    if (!flag && !known(a, kValued)) {
      error = "unknown option " + std::string(a);
      return false;
    }
    if (!flag && i + 1 >= argc) return bad("a value");
    const char* v = flag ? "" : argv[++i];
    long long n = 0;
    if (a == "--headless") out.headless = true;
    else if (a == "--trace") out.trace = true;
    else if (a == "--autoplay") out.autoplay = true;
    else if (a == "--no-art-cache") out.artCache = false;
    else if (a == "--scene") {
      if (!integer(v, n) || n < 0 || n > 1000) return bad("a build index");
      out.scene = static_cast<int>(n);
    } else if (a == "--script") out.script = v;
    else if (a == "--log") out.log = v;
    else if (a == "--seed") {
      if (!integer(v, n)) return bad("an integer");
      out.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--network") {
      if (!parseReachability(v, out.network)) return bad("none, mobile or local");
    } else if (a == "--settings") out.settings = v;
    else if (a == "--until") {
      double s = 0;
      if (!seconds(v, s)) return bad("seconds");
      out.until = s;
    } else if (a == "--assets") out.assets = v;
    else if (a == "--capture") out.capture = v;
    else if (a == "--capture-every") {
      char* end = nullptr;
      const double s = std::strtod(v, &end);
      if (*end != '\0' || !(s > 0)) return bad("seconds above 0");
      out.captureEvery = s;
    } else if (a == "--hash-every") {
      if (!integer(v, n) || n < 1 || n > std::numeric_limits<int>::max()) return bad("a frame count of at least 1");
      out.hashEvery = static_cast<int>(n);
    } else if (a == "--ads-fill") {
      std::string why;
      if (!parseAdsFill(v, out.ads, why)) return bad("ok, fail or every:N");
    } else if (a == "--ads-latency") {
      if (!seconds(v, out.ads.latency)) return bad("seconds");
    } else if (a == "--ads-fullscreen") {
      if (!seconds(v, out.ads.fullScreenSeconds)) return bad("seconds");
    } else if (a == "--monkey") {
      if (!integer(v, n) || n < 1 || n > kMostMonkeyEvents) return bad("a number of events from 1 to 1000000000");
      out.monkey = n;
    }
  }
  return true;
}

}  // namespace dtd
