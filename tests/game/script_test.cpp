/*
 * Tests play scripts in three stages: the parser's verdict on a text, the reader that loads a file
 * under a size limit, and the commands run frame by frame in a booted scene. The parser and reader
 * tests need no runtime. The run tests go through the harness's play(), which parses the whole
 * text first and then steps one frame at a time until the script is done or has failed, so the
 * frame counter shows what each command costs.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameHarness.h"
#include "game/NamedPipe.h"
#include "runtime/TempPath.h"
#include "runtime/base/TextFile.h"

namespace dtd::test {
namespace {

// Parsing looks at form and ranges only. Whether a named object exists comes out when the command
// runs, so names such as "a" need no scene here.
TEST(ScriptTest, ALineThatIsNotACommandIsNamedWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\njump 2", "line 2: unknown command \"jump\""},
      {"# a comment\n\nwait", "line 3: wrong number of arguments for wait"},
      {"drag a 1", "line 1: wrong number of arguments for drag"},
      {"drag a 1 2 3 4", "line 1: wrong number of arguments for drag"},
      {"up now", "line 1: wrong number of arguments for up"},
      {"wait -1", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"-1\""},
      {"wait 1s", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"1s\""},
      {"wait 1e30", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"1e30\""},
      {"wait 604801", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"604801\""},
      {"wait inf", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"inf\""},
      {"wait nan", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"nan\""},
      {"wait 1e39", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"1e39\""},
      {"wait 0x10", "line 1: bad arguments for wait: seconds from 0 to 604800, not \"0x10\""},
      {"down 1 x", "line 1: bad arguments for down: a coordinate from -1000000 to 1000000, not \"x\""},
      {"down nan 0", "line 1: bad arguments for down: a coordinate from -1000000 to 1000000, not \"nan\""},
      {"move 1 -2e9", "line 1: bad arguments for move: a coordinate from -1000000 to 1000000, not \"-2e9\""},
      {"drag a 1 y", "line 1: bad arguments for drag: a coordinate from -1000000 to 1000000, not \"y\""},
      {"drag a 1e30 0", "line 1: bad arguments for drag: a coordinate from -1000000 to 1000000, not \"1e30\""},
      {"drag a 0 0 1e30", "line 1: bad arguments for drag: seconds from 0 to 604800, not \"1e30\""},
      {"drag a 0 0 -1", "line 1: bad arguments for drag: seconds from 0 to 604800, not \"-1\""},
      {"key home", "line 1: bad arguments for key: back, not \"home\""},
      {"network wifi", "line 1: bad arguments for network: none, mobile or local, not \"wifi\""},
      {"until \"x\" 0", "line 1: bad arguments for until: seconds above 0 up to 604800, not \"0\""},
      {"until \"x\" 1e30", "line 1: bad arguments for until: seconds above 0 up to 604800, not \"1e30\""},
      {"until \"x", "line 1: unterminated text"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(Script::parse(c.text, script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  Script script;
  std::string error;
  // The accepted side of the same limits: wait takes both ends, 0 and 604800, while until takes
  // 1e-3 but not 0. Quotes keep a name with a space as one argument, and a comment may follow a
  // command.
  EXPECT_TRUE(Script::parse("wait 0\nwait 604800\nuntil \"z\" 1e-3\ndrag \"a b\" -1 2.5 0.2 # to the bowl\n"
                            "move -3 4\nuntil \"x y\" 2\nkey back\n"
                            "network mobile\nup\nprobe a\nscreenshot f.png\ntap a",
                            script, error))
      << error;
}

// Every file the game reads goes through this reader: only a regular file within the caller's limit is read, and
// nothing else is opened in a way that could block (a pipe with no writer would hang a plain open for good).
TEST(ScriptFile, IsReadWholeOrRefusedNamingItsPath) {
  const std::string folder = tempPath("dtd-script-folder");
  const std::string file = tempPath("dtd-script") + ".txt";
  const std::string empty = tempPath("dtd-script-empty") + ".txt";
  const std::string atLimit = tempPath("dtd-script-16") + ".txt";
  const std::string pastLimit = tempPath("dtd-script-17") + ".txt";
  const std::string pipe = tempPath("dtd-script-pipe") + ".txt";
  std::filesystem::create_directories(folder);
  // Binary mode keeps the carriage return on disk, and the case below expects it back, so the
  // reader must not convert line ends.
  std::ofstream(file, std::ios::binary) << "wait 1\r\ntap a\n";
  std::ofstream(empty, std::ios::binary).flush();
  // 16 and 17 bytes sit on either side of the limit passed to readTextFile below: exactly at the
  // limit is still read, one byte more is refused.
  std::ofstream(atLimit, std::ios::binary) << std::string(16, 'w');
  std::ofstream(pastLimit, std::ios::binary) << std::string(17, 'w');
  const bool havePipe = makeNamedPipe(pipe);
  struct Case {
    std::string path;
    bool read;
    std::string textOrWhy;
  };
  // The name with a NUL is built with an explicit length of 5, because a plain literal would end
  // at its first byte.
  const Case cases[] = {
      {folder, false, folder + ": is a directory, not a file"},
      {folder + "/missing.txt", false, folder + "/missing.txt: cannot be read: No such file or directory"},
      {file + "/inside.txt", false, file + "/inside.txt: cannot be read: Not a directory"},
      {pipe, false, pipe + ": is a named pipe, not a file"},
      {"/dev/zero", false, "/dev/zero: is a device, not a file"},
      {pastLimit, false, pastLimit + ": larger than 16 bytes"},
      // the system would read the name only up to the NUL, and so open the file before it
      {file + std::string("\0.svg", 5), false,
       file + std::string("\0.svg", 5) + ": cannot be read: a file name holds no NUL byte"},
      {atLimit, true, std::string(16, 'w')},
      {file, true, "wait 1\r\ntap a\n"},
      {empty, true, ""},
  };
  for (const Case& c : cases) {
    if (c.path == pipe && !havePipe) continue;
    // The old content serves two checks: a refused read must leave it alone, and the empty file
    // must replace it with nothing.
    std::string text = "left over", why;
    EXPECT_EQ(readTextFile(c.path, 16, text, why), c.read) << c.path;
    EXPECT_EQ(c.read ? text : why, c.textOrWhy) << c.path;
    if (!c.read) {
      EXPECT_EQ(text, "left over") << c.path << ": nothing is half read";
    }
  }
  std::filesystem::remove_all(folder);
  for (const std::string& f : {file, empty, atLimit, pastLimit, pipe}) std::filesystem::remove(f);
  // The skip comes after the loop and the clean-up, so the remaining cases have been checked and
  // the files removed by then.
  if (!havePipe) GTEST_SKIP() << "the named pipe case: this file system cannot make one; the other cases ran";
}

// A scene with a sprite "s" at world (1, 0), 72 screen points right of the centre.
class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    h.scenes.add(1, "one.json",
                 scene({objectJson("s", R"({"type":"Sprite","art":"x"})", R"(,"position":[1,0,0])")}));
    h.boot(1);
  }
  GameHarness h;
};

TEST_F(ScriptRun, CommandsTakeTheirFramesAndFailWithTheirLine) {
  struct Case {
    const char* text;
    const char* failure;
    long long frames;
  };
  // At 60 frames a second, wait 0.5 takes 30 frames, and a drag adds 2 to its duration: 30 + 2 =
  // 32. The cases share one run and their order matters: the until case follows one that has just
  // traced "probe s pos", so its timeout after 60 frames shows that earlier lines do not satisfy
  // it. A command that fails on its object adds no frame, which leaves the 6 of wait 0.1 before
  // "tap nobody".
  const Case cases[] = {
      {"wait 0.5", "", 30},
      {"wait 0", "", 0},
      {"wait 100", "", 6000},
      {"down 0 0\nmove 1 0\nup", "", 3},
      {"tap s", "", 2},
      {"drag s 0 0 0.5", "", 32},
      {"drag s 0 0 100", "", 6002},
      {"key back\nnetwork none\nprobe s", "", 2},
      {"until \"probe s pos\" 1", "line 1: until: \"probe s pos\" not seen within 1 s", 60},
      {"wait 0.1\ntap nobody", "line 2: tap: object \"nobody\" not found", 6},
      {"probe nobody", "line 1: probe: object \"nobody\" not found", 0},
      {"screenshot a.png", "line 1: screenshot: screenshots need the drawing backend", 0},
  };
  for (const Case& c : cases) {
    const long long before = h.rt->frame();
    EXPECT_EQ(h.play(c.text), c.failure) << c.text;
    EXPECT_EQ(h.rt->frame() - before, c.frames) << c.text;
  }
  // The network case ran several scripts earlier, so this also shows that the setting outlasts the
  // script that made it.
  EXPECT_EQ(h.device.network, Reachability::None) << "network sets the device's reachability";
}

// The camera's orthographic size 5 is half its height, so 10 units span 720 points, 72 each: x = 1
// lands at 640 + 72 = 712, and y = 0 at the middle, 360. count() compares whole lines, so a change
// to the probe's format or number of decimals fails here.
TEST_F(ScriptRun, ProbeTracesWhereAnObjectIsAndHowItLooks) {
  EXPECT_EQ(h.play("probe s"), "");
  EXPECT_EQ(h.count("probe s pos=(1.0000,0.0000,0.0000) screen=(712.0,360.0) rot=0.0000 scale=(1.0000,1.0000,1.0000) "
                    "tint=(1.000,1.000,1.000,1.000) order=0 active=1"),
            1);
}

}  // namespace
}  // namespace dtd::test
