/*
 * Checks how the player's command line becomes an Options value, which start scene that value
 * selects, and what the help and version texts say. Most tests go through the parse helper, which
 * builds an argument vector as main would receive it and passes back the parser's verdict, the
 * filled Options and an error text. The start scene is checked as a second step, because the scene
 * is kept as text by the parser and turned into an index by startIndex against a given build list.
 * Refusals are compared as whole strings, so rewording a message means changing the tables here
 * too. The help text is fed back into the parser line by line, which ties the documented options
 * to the accepted ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace dtd {
namespace {

// Takes the vector by value so that the program name can be put in front without changing the
// caller's list; the tables below pass a const row. The vector holds bare pointers, so the strings
// behind them must live until the call returns.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "dough-to-door");
  return parseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(OptionsTest, ParsesThePlayersCommandLineWithValuesAfterASpaceOrAnEqualsSign) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--scene=4", "--network", "mobile", "--until=2.5", "--ads-fill", "every:3",
                     "--ads-latency=0", "--ads-fullscreen", "1.5", "--trace", "--autoplay", "--no-art-cache",
                     "--log=-", "--capture", "shots"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless && o.trace && o.autoplay);
  EXPECT_FALSE(o.artCache);
  EXPECT_EQ(o.scene, "4");
  EXPECT_EQ(o.network, Reachability::MobileData);
  EXPECT_EQ(o.until, 2.5);
  EXPECT_EQ(o.ads.fill, SimulatedAdsConfig::Fill::EveryNth);
  // One argument fills two fields: "every:3" selects the EveryNth fill and leaves its count, 3, in
  // failEvery.
  EXPECT_EQ(o.ads.failEvery, 3);
  EXPECT_EQ(o.ads.latency, 0);
  EXPECT_EQ(o.ads.fullScreenSeconds, 1.5);
  EXPECT_EQ(o.log, "-");
  EXPECT_EQ(o.capture, "shots");
}

// A value that looks like an option is taken only when it is joined to its option by an equals sign, which says
// it is meant; a single dash is standard output and a negative number is a number.
TEST(OptionsTest, AValueThatLooksLikeAnOptionIsTakenOnlyAfterAnEqualsSign) {
  Options o;
  std::string error;
  // Only the first equals sign separates name from value, so "--assets=x=y" gives "x=y", and a
  // value after a space may hold one of its own. The false trace and help flags below show that
  // the joined text was consumed as a value and not also read as an option.
  ASSERT_TRUE(parse({"--log=--trace", "--script=-h", "--settings", "a=b.json", "--assets=x=y"}, o, error)) << error;
  EXPECT_EQ(o.log, "--trace");
  EXPECT_FALSE(o.trace);
  EXPECT_EQ(o.script, "-h");
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.settings, "a=b.json");
  EXPECT_EQ(o.assets, "x=y");
}

TEST(OptionsTest, RefusesWhatItCannotTakeNamingTheOptionAndTheValue) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // The rows keep apart a value that is missing, one that is empty and one that looks like an
  // option, each with its own ending. The numeric rows sit just past a limit or cannot be held:
  // 604800.5 is half a second over 7 * 24 * 3600, 1e309 overflows a double where 1e308 does not,
  // and 18446744073709551616 is 2^64, one more than 64 bits hold. The autoplay and monkey clash is
  // given in both orders and must read the same.
  const Case cases[] = {
      {{"--helpme"}, "unknown option --helpme"},
      {{"--helpme=now"}, "unknown option --helpme"},
      {{"-x"}, "unknown option -x"},
      {{"--scene"}, "--scene: needs a build index"},
      {{"--scene="}, "--scene: needs a build index, got nothing"},
      {{"--log"}, "--log: needs a file or -"},
      {{"--log", "--trace"}, "--log: needs a file or -, got the option --trace"},
      {{"--log", "--no-such"}, "--log: needs a file or -, got the option --no-such"},
      {{"--script", "-h"}, "--script: needs a file, got the option -h"},
      {{"--capture", "--capture-every", "1"}, "--capture: needs a folder, got the option --capture-every"},
      {{"--settings="}, "--settings: needs a file, got nothing"},
      {{"--trace=yes"}, "--trace: takes no value, got yes"},
      {{"--headless="}, "--headless: takes no value, got "},
      {{"--network", "wifi"}, "--network: needs none, mobile or local, got wifi"},
      {{"--until", "-1"}, "--until: needs seconds from 0 up to 604800 (a week), got -1"},
      {{"--until", "inf"}, "--until: needs seconds from 0 up to 604800 (a week), got inf"},
      {{"--until", "nan"}, "--until: needs seconds from 0 up to 604800 (a week), got nan"},
      {{"--until", "1e308"}, "--until: needs seconds from 0 up to 604800 (a week), got 1e308"},
      {{"--until", "1e309"}, "--until: needs seconds from 0 up to 604800 (a week), got 1e309"},
      {{"--until", "604800.5"}, "--until: needs seconds from 0 up to 604800 (a week), got 604800.5"},
      {{"--until", "5s"}, "--until: needs seconds from 0 up to 604800 (a week), got 5s"},
      {{"--until", ""}, "--until: needs seconds from 0 up to 604800 (a week), got nothing"},
      {{"--ads-latency", "1e30"}, "--ads-latency: needs seconds from 0 up to 604800 (a week), got 1e30"},
      {{"--ads-fullscreen=-inf"}, "--ads-fullscreen: needs seconds from 0 up to 604800 (a week), got -inf"},
      {{"--ads-fill", "sometimes"}, "--ads-fill: needs ok, fail or every:N, got sometimes"},
      {{"--ads-fill", "every:99999999999"}, "--ads-fill: needs ok, fail or every:N, got every:99999999999"},
      {{"--capture-every", "0"}, "--capture-every: needs seconds above 0 up to 604800 (a week), got 0"},
      {{"--capture-every", "1e9"}, "--capture-every: needs seconds above 0 up to 604800 (a week), got 1e9"},
      {{"--seed", "-1"}, "--seed: needs an integer from 0 to 18446744073709551615, got -1"},
      {{"--seed", "18446744073709551616"},
       "--seed: needs an integer from 0 to 18446744073709551615, got 18446744073709551616"},
      {{"--seed", "1.5"}, "--seed: needs an integer from 0 to 18446744073709551615, got 1.5"},
      {{"--autoplay", "--monkey", "5"},
       "--autoplay: cannot go with --monkey: the monkey plays instead of the autoplay"},
      {{"--monkey=5", "--autoplay"}, "--autoplay: cannot go with --monkey: the monkey plays instead of the autoplay"},
  };
  for (const Case& c : cases) {
    // A new Options and error for each row, so that nothing set by one refused command line can
    // reach the next.
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(OptionsTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  Options o;
  std::string error;
  // Both ends of the week-long range are included, 0 and 604800, while the capture interval must
  // be above 0, so a small positive number stands for its lower edge.
  ASSERT_TRUE(parse({"--seed", "18446744073709551615", "--until", "604800", "--ads-latency", "0", "--capture-every",
                     "1e-3"},
                    o, error))
      << error;
  // The largest seed is 2^64 - 1, which a double cannot hold exactly; a seed read by way of
  // floating point would round and fail here.
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.until, 604800);
  EXPECT_EQ(o.captureEvery, 1e-3);
}

// --scene is checked against the build list the run has, and a refusal names the list's indices as they are.
TEST(OptionsTest, TheStartSceneIsAnIndexOfTheBuildList) {
  struct Case {
    std::string scene;
    std::vector<int> list;
    std::optional<int> start;  // nothing: refused
    std::string error;
  };
  const std::vector<int> shipped{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const std::string of = "--scene: needs a build index of the build list: ";
  // The refusals fix how the list is written: three or more indices in a row become a range and
  // shorter runs are spelled out, so {0, 1, 2, 5, 7, 8, 9} reads "0 to 2, 5, 7 to 9" but {0, 1, 5,
  // 6} stays "0, 1, 5, 6". 4294967297 is 2^32 + 1, which cut to 32 bits would be the listed index
  // 1. A negative number is refused for not being listed, not for its sign, as -2 shows.
  const Case cases[] = {
      {"", shipped, 0, ""},
      {"", {3, 5}, 3, ""},  // no menu: the list's lowest
      {"4", shipped, 4, ""},
      {"11", shipped, 11, ""},
      {"abc", shipped, std::nullopt, of + "0 to 11, got abc"},
      {"12", shipped, std::nullopt, of + "0 to 11, got 12"},
      {"-1", shipped, std::nullopt, of + "0 to 11, got -1"},
      {"4294967297", shipped, std::nullopt, of + "0 to 11, got 4294967297"},
      {" 4", shipped, std::nullopt, of + "0 to 11, got  4"},
      {"3", {0, 1, 2, 5, 7, 8, 9}, std::nullopt, of + "0 to 2, 5, 7 to 9, got 3"},
      {"2", {0, 1, 5, 6}, std::nullopt, of + "0, 1, 5, 6, got 2"},
      {"-2", {-3, -2, 4}, -2, ""},
      {"0", {}, std::nullopt, "--scene: needs a build index of the build list, which has none, got 0"},
  };
  for (const Case& c : cases) {
    Options o;
    o.scene = c.scene;
    std::string error;
    const std::optional<int> start = startIndex(o, c.list, error);
    // Tests whether an index is expected, not its value, so the row expecting index 0 goes to the
    // else branch.
    if (!c.start) {
      EXPECT_FALSE(start) << c.scene;
      EXPECT_EQ(error, c.error);
    } else {
      EXPECT_EQ(start, c.start) << c.scene << ": " << error;
    }
  }
}

TEST(OptionsTest, HelpAndVersionAskForThemselvesWhateverFollows) {
  // The arguments after the request would each be refused alone, an unknown option and a --log
  // without its value, so success shows that they no longer count once help or version is asked
  // for.
  for (const char* ask : {"--help", "-h", "--version"}) {
    Options o;
    std::string error;
    EXPECT_TRUE(parse({"--headless", ask, "--no-such-option", "--log"}, o, error)) << ask << ": " << error;
    EXPECT_TRUE(o.help || o.version) << ask;
  }
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless"}, o, error));
  EXPECT_FALSE(o.help || o.version);
  // regex_match must cover the whole string, so a trailing newline or extra word in the version
  // line fails.
  EXPECT_TRUE(std::regex_match(versionLine(), std::regex(R"(dough-to-door [0-9]+\.[0-9]+\.[0-9]+)"))) << versionLine();
}

// The help is plain text of short lines (a man page is made from it): a synopsis, groups of one line an option,
// each option there one the parser takes with its value shown, and every option with a value says its default.
TEST(OptionsTest, TheHelpListsEveryOptionItTakesOnALineOfItsOwn) {
  const std::string& text = usage();
  EXPECT_EQ(text.rfind("usage: dough-to-door [OPTION]...\n", 0), 0u);
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  // Group 1 is the long name, group 4 the value's placeholder if there is one, and at least two
  // spaces must come before the description. In "  --log FILE  text" group 4 is "FILE"; with a
  // single space before the text the line would not match.
  const std::regex option(R"(  (--[a-z-]+)(, -h)?( (\S+))?  +(\S.*))");
  std::vector<std::string> names, groups;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 100u) << line;
    if (!line.empty() && line.back() == ':' && line[0] != ' ') groups.push_back(line);
    std::smatch m;
    const bool isOption = std::regex_match(line, m, option);
    // Checked both ways: a line that starts like an option must match the full pattern, and no
    // other line may.
    EXPECT_EQ(isOption, line.starts_with("  -")) << "an option's line has its names, value and text apart: " << line;
    if (!isOption) continue;
    const std::string name = m[1];
    names.push_back(name);
    std::vector<const char*> args{name.c_str()};
    // Kept in a named string because args stores only its pointer, which has to stay valid through
    // the parse below.
    const std::string sample = m[4].matched ? "1" : "";
    if (m[4].matched) args.push_back(sample.c_str());
    Options o;
    std::string error;
    // The result is ignored on purpose: "1" is not a fitting value for every option, --network for
    // one, so a refusal is fine as long as it is not for an unknown name.
    parse(args, o, error);
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << line;
    if (m[4].matched) {
      EXPECT_NE(line.find(" (default: "), std::string::npos) << line;
    }
  }
  // Compares the headings in order, so a group added, renamed or moved in the help must be changed
  // here as well.
  EXPECT_EQ(groups, (std::vector<std::string>{"How it runs:", "What it plays:", "What it writes:",
                                              "The stand-in ads SDK:", "Information:", "Exit status:"}));
  for (const std::string& name : names) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  for (const char* expected : {"--assets", "--version", "--help", "--scene", "--monkey", "--capture-every"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  // Each exit status must begin a line of its own, indented by two spaces and followed by two
  // more.
  for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  "}) EXPECT_NE(text.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace dtd
