/*
 * Checks how a headless device takes integer settings from a JSON file. Broken input must be
 * refused with an exact message and leave the device's settings alone, while good input is merged
 * over what the device already holds. The first two tests write their own files under temporary
 * paths and delete them at the end. The last one feeds checked-in files through a loaded device
 * into a full harness run, then reads the log for the consent it produced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "runtime/TempPath.h"
#include "backends/headless/HeadlessDevice.h"
#include "game/flow/BuildIndex.h"

namespace dtd::test {
namespace {

TEST(SettingsFile, AnythingButAnObjectOfIntsIsRefusedNamingWhereAndWhy) {
  const std::string file = tempPath("dtd-settings") + ".json";
  struct Case {
    const char* text;
    const char* why;  // after "FILE: "
  };
  const Case cases[] = {
      {"{\"a\":1,", "malformed JSON at line 1, column 8: unexpected end of input; expected string literal"},
      {"{\n  \"a\": 1\n  \"b\": 2}", "malformed JSON at line 3, column 5: unexpected string literal; expected '}'"},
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
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load reads it. Opening also truncates, so no case sees the previous one's text.
    std::ofstream(file, std::ios::binary) << c.text;
    HeadlessDevice device;
    // No case uses this key, so an entry added before a refusal would raise the size checked below
    // to 2.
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
  // The file also sets this key, to 1, so reading 1 back shows an overwrite; "other" is absent
  // from the file and must survive.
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

// A file as it is on disk: its bytes and its modification time.
struct FileState {
  std::string bytes;
  std::filesystem::file_time_type modified;
  bool operator==(const FileState&) const = default;
};

// A missing file throws from last_write_time instead of returning empty bytes.
FileState stateOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return {bytes.str(), std::filesystem::last_write_time(path)};
}

// The checked-in settings files reach the ad manager's consent, and a whole run over them leaves them as they were.
TEST(SettingsFile, ConsentFromTheFileReachesTheNetworksAndTheFileStaysAsItWas) {
  struct Case {
    const char* file;
    const char* consent;   // what each network is told
    std::string request;   // what every request carries
  };
  for (const Case& c : {Case{"consent-given.json", "1", "ads request keyword=game"},
                        Case{"consent-refused.json", "0", "ads request keyword=game npa=1"}}) {
    const std::string path = std::string(DTD_TEST_DATA) + "/settings/" + c.file;
    // Taken before the first load, so that a write by either the load or the run would show.
    const FileState before = stateOf(path);
    ASSERT_FALSE(before.bytes.empty()) << path;
    HeadlessDevice read;
    std::string why;
    ASSERT_TRUE(read.loadSettings(path, why)) << why;
    Harness h(DTD_ASSET_DIR "/scenes");
    h.device.settings.insert(read.settings.begin(), read.settings.end());
    h.useAds(quickAds(0));
    h.boot(build::kMainMenu);
    h.run(3);
    EXPECT_EQ(h.errors(), std::vector<std::string>{}) << c.file;
    for (const char* network : {"net1 ", "net2 ", "net3 ", "net4 gdpr-required ", "net4 string "})
      EXPECT_EQ(h.count(std::string("ads consent ") + network + c.consent), 1) << c.file << ": " << network;
    // Without this count, a run that made no requests would pass the loop unchecked.
    int requests = 0;
    for (const Line& l : h.lines)
      if (l.text.starts_with("ads request")) {
        ++requests;
        EXPECT_EQ(l.text, c.request) << c.file;
      }
    EXPECT_GT(requests, 0) << c.file;
    EXPECT_TRUE(stateOf(path) == before) << path << " changed";
  }
}

}  // namespace
}  // namespace dtd::test
