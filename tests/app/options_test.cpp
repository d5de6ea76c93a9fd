/*
 * Feeds made-up command lines to the option parser and checks the Options it fills in, the exact
 * error texts and the usage text. Each argument list goes through one small helper that puts the
 * program name in front, and each parse starts from a fresh Options, so no value carries over
 * between cases. The range limits are tried from both sides: one test goes past them, another sits
 * exactly on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace dtd {
namespace {

// Takes the list by value, so adding the program name at argv[0] leaves the caller's case as it
// was: {"--scene", "x"} is parsed with an argc of 3.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "dough-to-door");
  return parseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

// Switches and options with a value are mixed in one line, so an option that took one argument too
// many or too few would upset the ones after it.
TEST(OptionsTest, ParsesThePlayersCommandLine) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--scene", "4", "--network", "mobile", "--until", "2.5", "--ads-fill", "every:3",
                     "--ads-latency", "0", "--ads-fullscreen", "1.5", "--trace", "--autoplay", "--no-art-cache"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless && o.trace && o.autoplay);
  EXPECT_FALSE(o.artCache);
  EXPECT_EQ(o.scene, 4);
  EXPECT_EQ(o.network, Reachability::MobileData);
  EXPECT_EQ(o.until, 2.5);
  // One argument fills two fields: every:3 gives the kind of fill and the number 3.
  EXPECT_EQ(o.ads.fill, SimulatedAdsConfig::Fill::EveryNth);
  EXPECT_EQ(o.ads.failEvery, 3);
  EXPECT_EQ(o.ads.latency, 0);
  EXPECT_EQ(o.ads.fullScreenSeconds, 1.5);
}

TEST(OptionsTest, RejectsWhatItDoesNotKnow) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // Some values catch a particular slip: 4294967297 is 2^32 + 1, which cut to 32 bits would pass
  // as scene 1; nan compares false with both bounds; 1e309 is too large for a double while 1e308
  // still fits; 18446744073709551616 is 2^64, one past the largest seed; 5s is a number with text
  // after it.
  const Case cases[] = {
      {{"--helpme"}, "unknown option --helpme"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "x"}, "--scene needs a build index from 0 to 1000"},
      {{"--scene", "1001"}, "--scene needs a build index from 0 to 1000"},
      {{"--scene", "4294967297"}, "--scene needs a build index from 0 to 1000"},
      {{"--network", "wifi"}, "--network needs none, mobile or local"},
      {{"--until", "-1"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "inf"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "nan"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "1e308"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "1e309"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "604800.5"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", "5s"}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--until", ""}, "--until needs seconds from 0 up to 604800 (a week)"},
      {{"--ads-latency", "1e30"}, "--ads-latency needs seconds from 0 up to 604800 (a week)"},
      {{"--ads-fullscreen", "-inf"}, "--ads-fullscreen needs seconds from 0 up to 604800 (a week)"},
      {{"--ads-fill", "sometimes"}, "--ads-fill needs ok, fail or every:N"},
      {{"--ads-fill", "every:99999999999"}, "--ads-fill needs ok, fail or every:N"},
      {{"--capture-every", "0"}, "--capture-every needs seconds above 0 up to 604800 (a week)"},
      {{"--capture-every", "1e9"}, "--capture-every needs seconds above 0 up to 604800 (a week)"},
      {{"--seed", "-1"}, "--seed needs an integer from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed needs an integer from 0 to 18446744073709551615"},
      {{"--seed", "99999999999999999999999"}, "--seed needs an integer from 0 to 18446744073709551615"},
      {{"--seed", "1.5"}, "--seed needs an integer from 0 to 18446744073709551615"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error));
    // The whole text is compared, so a change of wording or of a limit in the parser has to be
    // made here too.
    EXPECT_EQ(error, c.error);
  }
}

// The upper limits belong to their ranges, and so does 0 for the latency; --capture-every leaves 0
// out, so a small value stands in for its lower edge.
TEST(OptionsTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--seed", "18446744073709551615", "--until", "604800", "--scene", "1000", "--ads-latency", "0",
                     "--capture-every", "1e-3"},
                    o, error))
      << error;
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.until, 604800);
  EXPECT_EQ(o.scene, 1000);
  EXPECT_EQ(o.captureEvery, 1e-3);
}

// The unknown option after the help flag would fail the parse by itself; success shows that the
// flag settles the result before it counts.
TEST(OptionsTest, HelpAsksForTheUsageWhateverFollows) {
  for (const char* help : {"--help", "-h"}) {
    Options o;
    std::string error;
    EXPECT_TRUE(parse({"--headless", help, "--no-such-option"}, o, error)) << help << ": " << error;
    EXPECT_TRUE(o.help) << help;
  }
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless"}, o, error));
  EXPECT_FALSE(o.help);
  const std::string text = usage();
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(text.rfind("usage: dough-to-door ", 0), 0u);
  EXPECT_NE(text.find("[--help|-h]"), std::string::npos);
  std::istringstream lines(text);
  int count = 0;
  // The count goes up after each line read, so it ends as the number of lines.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_LE(line.size(), 110u) << "one line of the usage a line of text: " << line;
  EXPECT_GE(count, 5);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace dtd
