/*
 * Runs argument lists through parseOptions by way of a small helper, and checks the fields it
 * fills or the message it gives. One test passes many options in a single command line; the other
 * gives each bad list a fresh Options and expects an exact error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace dtd {
namespace {

// Puts a program name in front, since the arguments proper start at argv[1]. The list is taken by
// value, so the insertion leaves the caller's row unchanged.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "dough-to-door");
  return parseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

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
  // "every:3" sets two fields: the kind of fill and the number after the colon.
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
  // Zero is judged per option: --ads-latency takes 0 above, while --capture-every refuses it.
  const Case cases[] = {
      {{"--help"}, "unknown option --help"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", "x"}, "--scene needs a build index"},
      {{"--network", "wifi"}, "--network needs none, mobile or local"},
      {{"--until", "-1"}, "--until needs seconds"},
      {{"--ads-fill", "sometimes"}, "--ads-fill needs ok, fail or every:N"},
      {{"--capture-every", "0"}, "--capture-every needs seconds above 0"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace dtd
