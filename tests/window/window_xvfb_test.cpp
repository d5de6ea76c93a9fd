#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/TempPath.h"
#include "backends/sdl/SdlOwned.h"

namespace dtd::test {
namespace {

std::vector<std::vector<std::string>> logLines(const std::string& file) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos && fields.size() < 3; at = tab + 1)
      fields.push_back(line.substr(at, tab - at));
    fields.push_back(line.substr(at));
    out.push_back(fields);
  }
  return out;
}

int count(const std::vector<std::vector<std::string>>& lines, const std::string& channel, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l.size() == 4 && l[2] == channel && l[3] == text;
  return n;
}

std::size_t distinctColours(const std::string& png) {
  const SdlSurfacePtr loaded(IMG_Load(png.c_str()));
  if (!loaded) return 0;
  const SdlSurfacePtr s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  std::set<Uint32> colours;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    colours.insert(row, row + s->w);
  }
  return colours.size();
}

// Runs the real player with these arguments in a real window on a virtual X server, its standard output and error
// into said; the exit status.
int playUnderXvfb(const std::string& args, const std::string& dir, std::string& said) {
  // careful: the X, GL and D-Bus libraries a real window loads leak at exit, so leak checks are off for this one
  // process; the in-process window tests check our own code for leaks
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string command = "xvfb-run -a -s '-screen 0 1280x800x24' env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                              "SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                              ":detect_leaks=0' " DTD_PLAYER " " + args + " >" + dir + "/out.txt 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream out(dir + "/out.txt");
  said.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  return status;
}

// The real player in a real window on a virtual X server. The script's taps go through the window's event pump, so
// this plays scene 4 through the window's own path, in real time.
TEST(WindowUnderXvfb, Scene4ReachesItsNextButtonThroughWindowEvents) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = tempPath("dtd-xvfb");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string said;
  const int status = playUnderXvfb("--scene 4 --script " DTD_ASSET_DIR "/autoplay/scene4.txt --trace --log " + dir +
                                       "/log.txt --capture " + dir + "/shots --capture-every 10",
                                   dir, said);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;

  const auto lines = logLines(dir + "/log.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
    return l.size() == 4 && l[2] == "trace" && l[3].rfind("window ", 0) == 0;
  })) << "it ran in a window, not headless";
  EXPECT_EQ(count(lines, "trace", "step scene4.handle1"), 4) << "every tap on the sauce handle arrived";
  EXPECT_EQ(count(lines, "trace", "step scene4.handle2"), 4) << "every tap on the cheese handle arrived";
  EXPECT_EQ(count(lines, "game", " Next Btn comes in scene "), 1);
  EXPECT_EQ(count(lines, "trace", "load 5"), 1) << "the Next button was tapped";

  std::vector<std::string> shots;
  for (const auto& f : std::filesystem::directory_iterator(dir + "/shots")) shots.push_back(f.path().string());
  ASSERT_FALSE(shots.empty());
  for (const std::string& shot : shots) EXPECT_GT(distinctColours(shot), 1000u) << shot << " looks blank";
  if (HasFailure()) {
    std::ifstream log(dir + "/log.txt");
    std::cerr << "player output:\n" << said << "log:\n" << log.rdbuf();
    return;  // the folder stays for a look
  }
  std::filesystem::remove_all(dir);
}

// The random player in a real window: its presses, drags and back keys are the window's own events, through the
// letterbox and the ads drawn over the game to the game, in real time, with the stand-in ads filling every request.
// Its first event, once the menu's banner is up, is a tap on the banner, which only the window's overlay takes.
TEST(WindowUnderXvfb, TheMonkeyPlaysThroughTheWindowsOwnEvents) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = tempPath("dtd-xvfb-monkey");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/banner.txt") << "until \"ads banner show dtd-test-banner-0001\"\nwait 0.1\n";
  std::string said;
  const int status = playUnderXvfb("--scene 0 --script " + dir + "/banner.txt --monkey 60 --seed 5 --ads-fill ok "
                                   "--ads-latency 0 --ads-fullscreen 1 --no-art-cache --stats --trace --log " + dir + "/log.txt",
                                   dir, said);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_NE(said.find("monkey: 60 events, 1 launches,"), std::string::npos) << said;
  std::smatch drawn;
  ASSERT_TRUE(std::regex_search(said, drawn, std::regex(R"(stats: (\d+) frames \(\S+ a second\), (\d+) presents)"))) << said;
  EXPECT_GE(std::stoll(drawn[2].str()) * 4 + 4, std::stoll(drawn[1].str()))
      << "a drawing after the frames of each turn, and a turn plays four frames at most";
  EXPECT_NE(said.find("stats: present interval p50 "), std::string::npos) << said;

  const auto lines = logLines(dir + "/log.txt");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
    return l.size() == 4 && l[2] == "trace" && l[3].rfind("window ", 0) == 0;
  })) << "it ran in a window, not headless";
  const auto firstMonkey = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
    return l.size() == 4 && l[3].rfind("monkey ", 0) == 0;
  });
  ASSERT_NE(firstMonkey, lines.end());
  EXPECT_EQ((*firstMonkey)[3], "monkey tap 1144 11") << "the seed's first event lies on the banner";
  EXPECT_GE(count(lines, "trace", "ads banner tap dtd-test-banner-0001"), 1) << "the tap reached the window's overlay";
  for (const auto& l : lines) EXPECT_NE(l.size() == 4 ? l[2] : "", "error") << l.back();
  if (HasFailure()) {
    std::ifstream log(dir + "/log.txt");
    std::cerr << "player output:\n" << said << "log:\n" << log.rdbuf();
    return;  // the folder stays for a look
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dtd::test
