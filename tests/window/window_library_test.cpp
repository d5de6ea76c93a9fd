#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "runtime/TempPath.h"

namespace dtd::test {
namespace {

struct PlayerRun {
  int code = -1;
  std::string err;  // standard error, the dynamic loader's report of each library it loaded included
};

// The player run with the loader reporting the libraries it loads.
PlayerRun play(const std::string& player, const std::string& args) {
  const std::string err = tempPath("dtd-libs") + ".txt";
  const std::string command = "LD_DEBUG=libs SDL_VIDEODRIVER=dummy " + player + " " + args + " 2>" + err;
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  PlayerRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  std::filesystem::remove(err);
  return r;
}

// Whether the loader started a library whose file name has that in it.
bool loaded(const PlayerRun& r, const std::string& library) {
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    if (const auto at = line.find("calling init: "); at != std::string::npos && line.find(library, at) != std::string::npos)
      return true;
  return false;
}

// SDL and what hangs off it are loaded only when something is drawn: a headless run without screenshots starts
// without them, and its first screenshot opens them (and is written through them).
TEST(WindowLibrary, OpenedOnlyForAScreenshotOrAWindow) {
  const PlayerRun plain = play(DTD_PLAYER, "--headless --scene 4 --until 1 --log /dev/null");
  ASSERT_EQ(plain.code, 0) << plain.err;
  ASSERT_NE(plain.err.find("calling init: "), std::string::npos) << "the loader reported its libraries";
  EXPECT_FALSE(loaded(plain, "libSDL2")) << plain.err;
  EXPECT_FALSE(loaded(plain, "libdough-to-door-window")) << plain.err;

  const std::string shots = tempPath("dtd-library-shots");
  std::filesystem::remove_all(shots);
  const PlayerRun shooting =
      play(DTD_PLAYER, "--headless --scene 4 --until 1 --capture " + shots + " --capture-every 0.5 --log /dev/null");
  ASSERT_EQ(shooting.code, 0) << shooting.err;
  EXPECT_TRUE(loaded(shooting, "libdough-to-door-window")) << shooting.err;
  EXPECT_TRUE(loaded(shooting, "libSDL2")) << shooting.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(shots + "/frame-000030.png"));
  std::filesystem::remove_all(shots);
}

// A player copied away from its build folder finds neither its assets nor its window library. It says where it
// looked for the assets and that --assets names them; given them it plays headless, and a screenshot it cannot take
// fails the run, naming both places it looked for the library.
TEST(WindowLibrary, MissingLibraryIsNamedWhenAScreenshotNeedsIt) {
  const std::string dir = tempPath("dtd-lonely-player");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string player = dir + "/dough-to-door";
  std::filesystem::copy_file(DTD_PLAYER, player);

  const PlayerRun lost = play(player, "--headless --scene 4 --until 1 --log /dev/null");
  EXPECT_EQ(lost.code, 1);
  EXPECT_NE(lost.err.find(dir + "/assets: no scenes/build.json); give their folder with --assets DIR"),
            std::string::npos)
      << lost.err;

  const std::string assets = " --assets " DTD_ASSET_DIR;
  const PlayerRun plain = play(player, "--headless --scene 4 --until 1 --log /dev/null" + assets);
  EXPECT_EQ(plain.code, 0) << plain.err;

  const PlayerRun shooting = play(player, "--headless --scene 4 --until 1 --capture " + dir +
                                              "/shots --capture-every 0.5 --log /dev/null" + assets);
  EXPECT_EQ(shooting.code, 1);
  const std::string beside = "dough-to-door: capture: cannot open the window library " + dir +
                             "/libdough-to-door-window.so: no such file, nor " +
                             std::filesystem::path(dir).parent_path().string() + "/";
  const auto at = shooting.err.find(beside);
  ASSERT_NE(at, std::string::npos) << shooting.err;
  EXPECT_NE(shooting.err.find("/dough-to-door/libdough-to-door-window.so", at + beside.size()), std::string::npos)
      << shooting.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dtd::test
