/*
 * Checks the order in which asset folders are searched, by building a throwaway install tree for
 * each case and running the real search over it. Each case lists folders with and without a build
 * list; the test creates them, passes the result of assetFolders to findAssetFolder, and compares
 * the folder found or the explanation given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/InstallLayout.h"
#include "runtime/CaseName.h"
#include "runtime/TempPath.h"

namespace dtd::test {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ for the executable; each case makes some of the places assets may be in.
struct AssetCase {
  // Names the case and, through caseName, its temporary folder, so it must differ between cases.
  const char* what;
  std::vector<std::string> made;  // folders under the prefix given a build list
  std::vector<std::string> bare;  // folders under the prefix made without one
  std::string found;              // under the prefix; empty: none found
};

class FindAssets : public ::testing::TestWithParam<AssetCase> {};

TEST_P(FindAssets, TakesTheFirstPlaceWithABuildList) {
  const AssetCase& c = GetParam();
  const std::string prefix = tempPath("dtd-layout-" + caseName(c.what));
  // A build.json left by an interrupted run would otherwise be found in this one.
  fs::remove_all(prefix);
  fs::create_directories(prefix + "/bin");
  for (const std::string& f : c.made) {
    fs::create_directories(prefix + "/" + f + "/scenes");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // search.
    std::ofstream(prefix + "/" + f + "/scenes/build.json") << "{}";
  }
  for (const std::string& f : c.bare) fs::create_directories(prefix + "/" + f + "/scenes");

  const std::vector<std::string> folders =
      assetFolders(prefix + "/bin", InstallLayout{"../share/dough-to-door", "../lib/dough-to-door"});
  std::string why;
  const std::string found = findAssetFolder(folders, why);
  if (c.found.empty()) {
    EXPECT_EQ(found, "");
    EXPECT_NE(why.find(prefix + "/share/dough-to-door, " + prefix + "/bin/assets: no scenes/build.json"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("--assets DIR"), std::string::npos) << why;
  } else {
    // The ".." must be resolved: prefix/bin with ../share/dough-to-door is expected as
    // prefix/share/dough-to-door.
    EXPECT_EQ(found, prefix + "/" + c.found) << why;
  }
  fs::remove_all(prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindAssets,
    ::testing::Values(AssetCase{"installed", {"share/dough-to-door"}, {}, "share/dough-to-door"},
                      AssetCase{"a build folder", {"bin/assets"}, {}, "bin/assets"},
                      AssetCase{"installed first", {"bin/assets", "share/dough-to-door"}, {}, "share/dough-to-door"},
                      AssetCase{"a folder without a build list", {"bin/assets"}, {"share/dough-to-door"}, "bin/assets"},
                      AssetCase{"none", {}, {"share/dough-to-door"}, ""}),
    NameFromWhat());

}  // namespace
}  // namespace dtd::test
