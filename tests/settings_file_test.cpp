/*
 * Checks how a device takes integer settings from a JSON file: the load either succeeds as a whole
 * or changes nothing and explains itself in one message that begins with the path. Each test
 * writes a real file under a temporary path, loads it into a new HeadlessDevice that already holds
 * a value, then looks at the returned flag, the message and the settings left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempPath.h"
#include "backends/headless/HeadlessDevice.h"

namespace dtd::test {
namespace {

TEST(SettingsFile, AnythingButAnObjectOfIntsIsRefusedNamingWhereAndWhy) {
  const std::string file = tempPath("dtd-settings") + ".json";
  struct Case {
    const char* text;
    const char* why;  // after "FILE: "
  };
  const Case cases[] = {
      {"{\"a\":1,", "line 1, column 8: syntax error while parsing object key - unexpected end of input; "
                    "expected string literal"},
      {"{\n  \"a\": 1\n  \"b\": 2}", "line 3, column 5: syntax error while parsing object - unexpected string "
                                    "literal; expected '}'"},
      {"{\"a\": 2147483648}", "setting \"a\" is 2147483648, beyond the integer range -2147483648 to 2147483647"},
      {"{\"a\": -2147483649}", "setting \"a\" is -2147483649, beyond the integer range -2147483648 to 2147483647"},
      {"{\"a\": 99999999999999999999999}",
       "setting \"a\" is 99999999999999999999999, beyond the integer range -2147483648 to 2147483647"},
      {"{\"a\": 1.5}", "setting \"a\" is not an integer"},
      {"{\"a\": {\"b\": 1}}", "setting \"a\" is not an integer"},
      {"{\"a\": \"1\"}", "setting \"a\" is not an integer"},
      {"[1]", "expected a JSON object of integer settings"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load, and opening it truncates what the previous case wrote.
    std::ofstream(file, std::ios::binary) << c.text;
    HeadlessDevice device;
    device.settings["kept"] = 7;
    std::string why;
    EXPECT_FALSE(device.loadSettings(file, why)) << c.text;
    EXPECT_EQ(why, file + ": " + c.why) << c.text;
    EXPECT_EQ(device.settings.size(), 1u) << c.text << ": nothing is half loaded";
  }
  const std::string folder = tempPath("dtd-settings-folder");
  std::filesystem::create_directories(folder);
  HeadlessDevice device;
  std::string why;
  EXPECT_FALSE(device.loadSettings(folder, why));
  EXPECT_EQ(why, folder + ": is a directory, not a file");
  std::filesystem::remove_all(folder);
  std::filesystem::remove(file);
}

TEST(SettingsFile, IntsAtTheEdgesOfTheRangeLoadAndTheFileWins) {
  const std::string file = tempPath("dtd-settings-ok") + ".json";
  std::ofstream(file, std::ios::binary) << R"({"low": -2147483648, "high": 2147483647, "ConsentSet": 1})";
  HeadlessDevice device;
  device.settings["ConsentSet"] = 0;
  device.settings["other"] = 3;
  std::string why;
  ASSERT_TRUE(device.loadSettings(file, why)) << why;
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(device.setting("low"), -2147483647 - 1);
  EXPECT_EQ(device.setting("high"), 2147483647);
  EXPECT_EQ(device.setting("ConsentSet"), 1);
  EXPECT_EQ(device.setting("other"), 3);
  EXPECT_EQ(device.setting("missing"), std::nullopt);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace dtd::test
