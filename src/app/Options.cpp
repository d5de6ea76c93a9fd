/*
 * Turns the command line into an Options and prints the help, both from one table of option
 * definitions. parseOptions looks up each argument in the table, settles where its value comes
 * from and hands that value to the definition's take function, which checks it and stores it;
 * options that clash are looked for once all arguments are in. usage walks the same table group by
 * group, so an option added there is parsed and documented at once. The scene stays text until
 * startIndex holds it against the build list, which the parser does not have.
 */
#include "app/Options.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "runtime/base/CheckedNumber.h"
#include "runtime/base/Quote.h"
#include "services/DeviceServices.h"

namespace dtd {
namespace {

// far more than any run needs, and far inside what the frame count holds at the longest pauses
constexpr long long kMostMonkeyEvents = 1'000'000'000;

// The groups --help lists the options in, in its order.
enum Group { kRunning, kPlaying, kWriting, kAds, kInformation };
// Indexed by Group, so titles and enumerators must keep the same order and number.
constexpr const char* kGroupTitles[] = {"How it runs", "What it plays", "What it writes", "The stand-in ads SDK",
                                        "Information"};

// Takes an option's value into the options (a flag's value is empty); false when the value is not what it needs.
using Take = bool (*)(Options&, std::string_view);

// One option: its names, its value as the help shows it (empty for a flag), its group, what it does, its default as
// the help says it (empty for none said), what its value must be (for the message that refuses one) and its taking.
struct OptionDef {
  // Views are enough for the fields that the table fills from string literals. byDefault and needs
  // own their text because some of it is put together from numbers when the table is built.
  std::string_view name;
  std::string_view alias;
  std::string_view value;
  Group group;
  std::string_view does;
  std::string byDefault;
  std::string needs;
  Take take;
};

// %g drops trailing zeros, so a default of 2.0 reads "2" in the help.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Has to say what seconds() accepts for the same period flag: 0 is refused for a period and fine
// otherwise.
std::string secondsWanted(bool period) {
  return std::string(period ? "seconds above 0" : "seconds from 0") + " up to " +
         std::to_string(static_cast<long long>(kLongestSeconds)) + " (a week)";
}

// Leaves out as it was when the value is refused. With period set 0 fails too, since a time
// between two events must be above it: "0" is fine for --ads-latency and refused for
// --capture-every.
bool seconds(std::string_view v, double& out, bool period = false) {
  const auto n = checkedNumber(v, 0.0, kLongestSeconds);
  if (!n || (period && *n == 0)) return false;
  out = *n;
  return true;
}

// Any text but an empty one will do. out is overwritten even when the answer is false, which does
// no harm as the parse ends there.
bool text(std::string_view v, std::string& out) {
  out = v;
  return !v.empty();
}

// The options, built once from the defaults of Options so that the help cannot tell another story.
const std::vector<OptionDef>& optionDefs() {
  // Built at the first call and never changed after, so the pointers find() returns stay good for
  // the whole run.
  static const std::vector<OptionDef> table = [] {
    const Options d;
    const std::string anySeconds = secondsWanted(false);
    // The largest seed, 18446744073709551615, spelled out for the message that refuses one.
    const std::string seed = std::to_string(std::numeric_limits<std::uint64_t>::max());
    // The lambdas capture nothing, which is what lets them be stored as plain Take pointers. A
    // flag's lambda returns the value of its own assignment, which is true; --no-art-cache assigns
    // false and so negates it to report success.
    return std::vector<OptionDef>{
        {"--headless", "", "", kRunning, "no window: play as fast as it can", "a window on a display", "",
         [](Options& o, std::string_view) { return o.headless = true; }},
        {"--until", "", "SECONDS", kRunning, "end after this much game time, ad pauses included", "none",
         anySeconds, [](Options& o, std::string_view v) { return seconds(v, o.until.emplace()); }},
        {"--seed", "", "N", kRunning, "seed of the game's random numbers, 0 to 2^64-1", std::to_string(d.seed),
         "an integer from 0 to " + seed,
         [](Options& o, std::string_view v) {
           // The lower bound is written as a 64-bit value so that both bounds have the seed's own
           // type and its full range is open.
           const auto n = checkedNumber(v, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
           if (n) o.seed = *n;
           return n.has_value();
         }},
        {"--network", "", "none|mobile|local", kRunning, "the network the device reports", "local",
         "none, mobile or local", [](Options& o, std::string_view v) { return parseReachability(v, o.network); }},
        {"--settings", "", "FILE", kRunning, "read settings such as {\"ConsentSet\": 1} from JSON", "none",
         "a file", [](Options& o, std::string_view v) { return text(v, o.settings); }},
        {"--assets", "", "DIR", kRunning, "the game's scenes, scripts, sounds and art", "the game's own", "a folder",
         [](Options& o, std::string_view v) { return text(v, o.assets); }},
        {"--no-art-cache", "", "", kRunning, "rasterise all art afresh",
         "kept in ~/.cache/dough-to-door", "", [](Options& o, std::string_view) { return !(o.artCache = false); }},
        {"--scene", "", "N", kPlaying, "start at this index of the build list", "0, the main menu", "a build index",
         [](Options& o, std::string_view v) { return text(v, o.scene); }},
        {"--script", "", "FILE", kPlaying, "play this script; the run ends with it", "none",
         "a file", [](Options& o, std::string_view v) { return text(v, o.script); }},
        {"--autoplay", "", "", kPlaying, "every scene plays its own script",
         "headless, no --script", "", [](Options& o, std::string_view) { return o.autoplay = true; }},
        {"--monkey", "", "EVENTS", kPlaying, "this many random events, after --script if given", "none",
         "a number of events from 1 to " + std::to_string(kMostMonkeyEvents),
         [](Options& o, std::string_view v) {
           // The type is named because the bounds differ in theirs: 1 is an int, the upper bound a
           // long long.
           const auto n = checkedNumber<long long>(v, 1, kMostMonkeyEvents);
           if (n) o.monkey = *n;
           return n.has_value();
         }},
        {"--log", "", "FILE|-", kWriting, "log file, - for standard output",
         "none; - when no display", "a file or -", [](Options& o, std::string_view v) { return text(v, o.log); }},
        {"--trace", "", "", kWriting, "add the trace lines to the log", "off; on when no display", "",
         [](Options& o, std::string_view) { return o.trace = true; }},
        {"--capture", "", "DIR", kWriting, "screenshots into DIR",
         "none; screenshots/ when no display", "a folder",
         [](Options& o, std::string_view v) { return text(v, o.capture); }},
        {"--capture-every", "", "SECONDS", kWriting, "game time between screenshots, above 0", number(d.captureEvery),
         secondsWanted(true), [](Options& o, std::string_view v) { return seconds(v, o.captureEvery, true); }},
        {"--hash-every", "", "FRAMES", kWriting, "trace a hash of the state every so many frames", "none",
         "a frame count of at least 1",
         [](Options& o, std::string_view v) {
           // Starts at 1 because 0 in hashEvery stands for no hashes at all.
           const auto n = checkedNumber<int>(v, 1, std::numeric_limits<int>::max());
           if (n) o.hashEvery = *n;
           return n.has_value();
         }},
        {"--stats", "", "", kWriting, "what the run cost, on standard error at its end", "off", "",
         [](Options& o, std::string_view) { return o.stats = true; }},
        {"--ads-fill", "", "ok|fail|every:N", kAds, "whether ad requests fill; every:N fails each N-th", "ok",
         "ok, fail or every:N",
         [](Options& o, std::string_view v) {
           // The reason parseAdsFill gives is dropped: parseOptions words the refusal from the
           // needs field, as for the other options.
           std::string why;
           return parseAdsFill(v, o.ads, why);
         }},
        {"--ads-latency", "", "SECONDS", kAds, "how long the SDK takes to answer", number(d.ads.latency), anySeconds,
         [](Options& o, std::string_view v) { return seconds(v, o.ads.latency); }},
        {"--ads-fullscreen", "", "SECONDS", kAds, "how long a full-screen ad stays up",
         number(d.ads.fullScreenSeconds), anySeconds,
         [](Options& o, std::string_view v) { return seconds(v, o.ads.fullScreenSeconds); }},
        {"--help", "-h", "", kInformation, "print this help and exit", "", "",
         [](Options& o, std::string_view) { return o.help = true; }},
        {"--version", "", "", kInformation, "print the version and exit", "", "",
         [](Options& o, std::string_view) { return o.version = true; }},
    };
  }();
  return table;
}

// Matches whole names only, no abbreviations. The test for an empty alias matters: without it an
// empty argument would equal the missing alias of the first entry and be taken for --headless.
const OptionDef* find(std::string_view name) {
  for (const OptionDef& s : optionDefs())
    if (name == s.name || (!s.alias.empty() && name == s.alias)) return &s;
  return nullptr;
}

// A value that is another option was most likely meant as one: `--log --trace` forgot the log's file.
bool looksLikeOption(std::string_view v) { return v.starts_with("--") || find(v) != nullptr; }

// Returns false in every case, so that a caller can set the message and fail in one return
// statement.
bool refuse(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// Options that each work but not together.
bool fitTogether(const Options& o, std::string& error) {
  // Tests whether a monkey count was given, not its value. Checked after the whole command line is
  // read, so the order of the two options makes no difference.
  if (o.autoplay && o.monkey)
    return refuse(error, "--autoplay: cannot go with --monkey: the monkey plays instead of the autoplay");
  return true;
}

// The build list's indices as runs: "0 to 11", "0 to 6, 8 to 11".
std::string runsOf(std::span<const int> indices) {
  // Expects the indices in ascending order. For 0, 1, 2, 5, 6, 9 the first run goes from 0 to 2,
  // the next is the pair 5 and 6, the last is 9 alone, and the result is "0 to 2, 5, 6, 9".
  std::string out;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(indices[i]);
    // A run of two is joined by a comma, as "5 to 6" would be no shorter; a run of one adds
    // nothing here.
    if (j > i) out += (j == i + 1 ? ", " : " to ") + std::to_string(indices[j]);
    i = j + 1;
  }
  return out;
}

std::string helpLine(const OptionDef& s) {
  std::string names = "  " + std::string(s.name);
  if (!s.alias.empty()) names += ", " + std::string(s.alias);
  if (!s.value.empty()) names += " " + std::string(s.value);
  constexpr std::size_t kColumn = 31;
  // Pads the names to the column where descriptions begin, or by two spaces when they are too long
  // for it. The widest now, --network with its values, takes 29 characters with the indent and
  // just fits the 31.
  names.resize(std::max(kColumn, names.size() + 2), ' ');
  return names + std::string(s.does) + (s.byDefault.empty() ? "" : " (default: " + s.byDefault + ")") + "\n";
}

}  // namespace

// Options are stored as they are met, so after a failure out still holds those that came before
// the faulty one. The count starts at 1 to pass over the program's name.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only arguments that begin with two dashes are split, and at the first equals sign: --log=a=b
    // gives the value a=b, while -h=1 is looked up whole and is unknown.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    const OptionDef* s = find(name);
    if (!s) return refuse(error, "unknown option " + shortened(name));
    // Messages use the table's full name, even when the alias was typed.
    const std::string option(s->name);
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
      // Even an empty value is refused for a flag, so --trace= is an error.
      if (s->value.empty()) return refuse(error, option + ": takes no value, got " + shortened(value));
    } else if (!s->value.empty()) {
      if (i + 1 >= argc) return refuse(error, option + ": needs " + s->needs);
      value = argv[++i];
      // Checked only for a value standing in an argument of its own. A single - passes, as --log
      // needs it, and so does -5, which is left to the option's own check; -h is refused because
      // it is an alias.
      if (looksLikeOption(value))
        return refuse(error, option + ": needs " + s->needs + ", got the option " + shortened(value));
    }
    if (!s->take(out, value))
      return refuse(error, option + ": needs " + s->needs + ", got " + (value.empty() ? "nothing" : shortened(value)));
    // Returns before fitTogether, so --autoplay --monkey 5 --help still gives the help. A bad
    // option that stands before --help is refused all the same.
    if (out.help || out.version) return true;  // whatever follows
  }
  return fitTogether(out, error);
}

std::optional<int> startIndex(const Options& opt, std::span<const int> buildIndices, std::string& error) {
  const auto has = [&](int i) { return std::find(buildIndices.begin(), buildIndices.end(), i) != buildIndices.end(); };
  // The condition covers both tests before the question mark: 0 when the list has it or is empty,
  // so front() is never called on an empty list.
  if (opt.scene.empty()) return has(0) || buildIndices.empty() ? 0 : buildIndices.front();
  // The whole int range is let through, so that a number such as -1 is refused for not being in
  // the list, with the same message as text that is no number.
  const auto n = checkedNumber(opt.scene, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (n && has(*n)) return *n;
  error = "--scene: needs a build index of the build list" +
          (buildIndices.empty() ? std::string(", which has none") : ": " + runsOf(buildIndices)) + ", got " +
          shortened(opt.scene);
  return std::nullopt;
}

const std::string& usage() {
  static const std::string text = [] {
    std::string t =
        "usage: dough-to-door [OPTION]...\n"
        "Makes pizzas from the dough to the door: in a window when there is a display, otherwise headless,\n"
        "where the game plays itself, prints its log and writes screenshots.\n"
        "An option's value follows it (--scene 4) or an equals sign (--scene=4); a value that begins with --\n"
        "needs the equals sign (--log=--odd-name.txt). Of an option given twice the last counts.\n";
    // Walks the groups by number from first to last; a new group has to lie between these two to
    // be listed.
    for (int g = kRunning; g <= kInformation; ++g) {
      t += std::string("\n") + kGroupTitles[g] + ":\n";
      for (const OptionDef& s : optionDefs())
        if (s.group == g) t += helpLine(s);
    }
    t += "\n"
         "Exit status:\n"
         "  0  the run ended as it should: its script done, --until reached, or the autoplay back at the menu\n"
         "  1  the run failed: a file that cannot be read or written, an output aimed at an input, a window\n"
         "     that cannot open, a script command that failed, a scene that would not load\n"
         "  2  the command line is wrong: an unknown option, a value missing, malformed or out of range,\n"
         "     options that cannot go together\n"
         "Standard error says why, on a line that begins with dough-to-door:.\n";
    return t;
  }();
  return text;
}

std::string versionLine() { return std::string("dough-to-door ") + DTD_VERSION; }

}  // namespace dtd
