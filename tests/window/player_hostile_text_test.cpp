// Names, values and paths from outside reach the log and the terminal only as printable text: no line of the log
// is written but by the log, no field is forged, no escape sequence reaches a terminal, and a NUL ends nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/TempPath.h"

namespace dtd::test {
namespace {

using namespace std::string_literals;

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first byte of text that a terminal could take for a command or that is not plain text: a control byte, DEL
// or a byte above ASCII other than those of the one accented letter the cases use; npos when there is none.
std::size_t firstUnprintable(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (text.compare(i, 2, "\xC3\xA9") == 0) {
      ++i;
      continue;
    }
    if (c < 0x20 || c >= 0x7F) return i;
  }
  return std::string::npos;
}

TEST(HostileText, ReachesTheLogAndTheTerminalEscapedAndWhole) {
  struct Case {
    const char* what;
    std::string scene;       // scenes/one.json
    std::string list;        // scenes/build.json
    std::string scriptText;  // empty: no script
    std::string args;
    int code;
    std::string said;  // on standard error and, unless code is 0, in the log's error line too
  };
  const std::string dir = tempPath("dtd-hostile-text");
  const std::string odd = dir + "/new\nline";  // a folder whose name holds a newline
  const std::string camera = R"({"name": "cam", "components": [{"type": "Camera"}]})";
  const std::string forged = R"(evil\n9.999\t7\terror\tFORGED\u001b]0;t\u0007)";
  const std::string list = R"({"1": "one.json"})";
  const Case cases[] = {
      {"an object's name and a component type in scene data",
       R"({"objects": [)" + camera + R"(, {"name": ")" + forged +
           R"(", "components": [{"type": "Nope\u001b[2J\u0000tail"}]}]})",
       list, "", "--until 1", 1,
       R"(one.json:1: object "evil\n9.999\t7\terror\tFORGED\x1b]0;t\x07": field "type": )"
       R"(unknown component type "Nope\x1b[2J\0tail")"},
      {"a script's tap on a name", R"({"objects": [)" + camera + "]}", list, "tap \x1b[31mRED\a\0tail\n"s, "", 1,
       R"(line 1: tap: object "\x1b[31mRED\x07\0tail" not found)"},
      {"a path with a newline", R"({"objects": [)" + camera + "]}", list, "tap nowhere\n", "", 1,
       R"(/new\nline/play.txt: line 1: tap: object "nowhere" not found)"},
      {"DEL and bytes that are not UTF-8 in what the JSON reader last read",
       "{\"objects\": [{\"name\": \"\x7f\x7f\xC3\xA9\xFF\x1b[2J\"}]}", list, "", "--until 1", 1,
       R"(one.json: malformed JSON at line 1, column 28: invalid string: ill-formed UTF-8 byte; )"
       R"(last read: '"\x7f\x7f)"
       "\xC3\xA9"
       R"(\xff')"},
      // a trace line made from a name, not quoted by any message: the log itself escapes it
      {"a name in a trace line",
       R"({"objects": [)" + camera + R"(, {"name": "a\tb\u001b[2J\u0000c"}]})", list, "probe \"a\tb\x1b[2J\0c\"\n"s,
       "--trace --until 0.5", 0, ""},
      // a NUL would have ended the name where the file system reads it, and so found one.json
      {"a scene file name with a NUL in the build list", R"({"objects": [)" + camera + "]}",
       R"({"1": "one.json\u0000.txt"})", "", "--until 1", 1,
       R"(build.json:1: entry "1" is not a file name in this folder)"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/assets/scenes");
    std::filesystem::create_directories(odd);
    std::ofstream(dir + "/assets/scenes/build.json") << c.list;
    std::ofstream(dir + "/assets/scenes/one.json", std::ios::binary) << c.scene;
    std::string script;
    if (!c.scriptText.empty()) {
      script = " --script '" + odd + "/play.txt'";
      std::ofstream(odd + "/play.txt", std::ios::binary) << c.scriptText;
    }
    const std::string command = "SDL_VIDEODRIVER=dummy " DTD_PLAYER " --headless --scene 1 --assets " + dir +
                                "/assets" + script + " " + c.args + " --log - >" + dir + "/log.txt 2>" + dir +
                                "/said.txt";
    const int status = std::system(command.c_str());
    const std::string log = readAll(dir + "/log.txt"), said = readAll(dir + "/said.txt");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << c.what << ": " << said;

    for (const std::string& line : linesOf(log)) {
      std::vector<std::string> fields;
      std::istringstream in(line);
      for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
      ASSERT_EQ(fields.size(), 4u) << c.what << ": a line of the log with other fields than its own: " << line;
      for (const std::string& f : fields)
        EXPECT_EQ(firstUnprintable(f), std::string::npos) << c.what << ": " << f;
    }
    for (const std::string& line : linesOf(said)) {
      EXPECT_EQ(firstUnprintable(line), std::string::npos) << c.what << ": " << line;
      EXPECT_TRUE(line.starts_with("dough-to-door: "))
          << c.what << ": a line standard error did not get from the player: " << line;
    }
    if (c.code != 0) {
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
      if (c.scriptText.empty() && c.list == list) {
        EXPECT_NE(log.find("\terror\t" + c.said), std::string::npos) << c.what << ": " << log;
      }
    } else {
      EXPECT_NE(log.find("\ttrace\tprobe a\\tb\\x1b[2J\\0c"), std::string::npos) << c.what << ": " << log;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dtd::test
