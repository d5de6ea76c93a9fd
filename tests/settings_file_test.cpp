#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "game/flow/BuildIndex.h"

namespace dtd::test {
namespace {

// A file as it is on disk: its bytes and its modification time.
struct FileState {
  std::string bytes;
  std::filesystem::file_time_type modified;
  bool operator==(const FileState&) const = default;
};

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
    const FileState before = stateOf(path);
    ASSERT_FALSE(before.bytes.empty()) << path;
    Harness h(DTD_ASSET_DIR "/scenes");
    std::string why;
    ASSERT_TRUE(h.device.loadSettings(path, why)) << why;
    h.useAds(quickAds(0));
    h.boot(build::kMainMenu);
    h.run(3);
    EXPECT_EQ(h.errors(), std::vector<std::string>{}) << c.file;
    for (const char* network : {"net1 ", "net2 ", "net3 ", "net4 gdpr-required ", "net4 string "})
      EXPECT_EQ(h.count(std::string("ads consent ") + network + c.consent), 1) << c.file << ": " << network;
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
