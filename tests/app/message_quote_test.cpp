// A huge token quoted by an error message is cut to a few dozen bytes with an ellipsis and its length, wherever
// the message comes from: a play script, scene data, the settings file or the command line.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "runtime/TempPath.h"
#include "app/Options.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/base/Quote.h"

namespace dtd::test {
namespace {

// Each helper below pushes one text through a single reader (script, scene data, settings or
// options) and returns the message it leaves behind. The first test gathers those messages in a
// table and checks each for its size, opening words, ellipsis and stated length. The second calls
// the quoting functions directly, at the exact byte where cutting starts.
const std::string kHuge(1 << 20, 'x');

std::string scriptFailure(const std::string& text) {
  Script script;
  std::string why;
  // A bad command or argument is caught here, before any scene exists. A tap on a missing name or
  // an until that times out parses well and fails only when played, so those go on to the empty
  // scene below.
  if (!Script::parse(text, script, why)) return why;
  Harness h;
  h.scenes.add(1, "one.json", scene({}));
  h.boot(1);
  return h.play(text);
}

std::string sceneError(const std::string& text) {
  Harness h;
  h.scenes.add(1, "one.json", text);
  h.prepare().boot(1);
  return h.lastError();
}

std::string settingsError(const std::string& text) {
  const std::string path = tempPath("dtd-huge-settings") + ".json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadSettings opens it.
  std::ofstream(path) << text;
  HeadlessDevice device;
  std::string why;
  EXPECT_FALSE(device.loadSettings(path, why));
  std::filesystem::remove(path);
  return why;
}

std::string optionError(const std::string& arg) {
  const char* argv[] = {"dough-to-door", arg.c_str()};
  Options opt;
  std::string why;
  EXPECT_FALSE(parseOptions(2, argv, opt, why));
  return why;
}

TEST(MessageQuote, AHugeTokenIsCutWithAnEllipsisAndItsLength) {
  struct Case {
    const char* where;
    std::string message;
    std::string before;  // what the message says before the cut token
    std::size_t length = 1 << 20;  // the whole token's
  };
  const Case cases[] = {
      {"an unknown script command", scriptFailure(kHuge), "line 1: unknown command \""},
      {"a script argument", scriptFailure("wait " + kHuge), "line 1: bad arguments for wait: seconds from 0 to "},
      {"a script's tap on a name", scriptFailure("tap " + kHuge), "line 1: tap: object \""},
      {"a script's until", scriptFailure("until " + kHuge + " 0.1"), "line 1: until: \""},
      {"a scene data key", sceneError(R"({"objects":[{"name":"a",")" + kHuge + R"(":1}]})"),
       "one.json:1: object \"a\": field \""},
      {"a component type, within the length of a string",
       sceneError(R"({"objects":[{"name":"a","components":[{"type":")" + std::string(4000, 'x') + R"("}]}]})"),
       "one.json:1: object \"a\": field \"type\": unknown component type \"", 4000},
      {"an unterminated string in scene data", sceneError(R"({"objects":[")" + kHuge),
       "one.json: malformed JSON at line 1, column ", (1 << 20) + 1},
      // within the settings file's size limit
      {"a settings key", settingsError(R"({")" + std::string(60000, 'x') + R"(": true})"), "setting \"", 60000},
      {"a settings number", settingsError(R"({"a": )" + std::string(60000, '9') + "}"), "number overflow parsing '",
       60000},
      {"a command-line option", optionError("--" + kHuge), "unknown option --", (1 << 20) + 2},
      // the token is found by its own text, not by the words that follow it in the parser's message
      {"a token that holds the parser's own words",
       settingsError("{\"a\": \"'; expected " + std::string(60000, 'x') + "\xFF\"}"), "last read: '\"'; expected xxx",
       60014},
  };
  for (const Case& c : cases) {
    EXPECT_LT(c.message.size(), 300u) << c.where << ": " << c.message.substr(0, 300);
    EXPECT_NE(c.message.find(c.before), std::string::npos) << c.where << ": " << c.message.substr(0, 300);
    EXPECT_NE(c.message.find("..."), std::string::npos) << c.where << ": " << c.message.substr(0, 300);
    EXPECT_NE(c.message.find(" (" + std::to_string(c.length) + " bytes)"), std::string::npos)
        << c.where << ": " << c.message.substr(0, 300);
  }
}

TEST(MessageQuote, ShortTextsStayWholeAndACutNeverSplitsACharacter) {
  EXPECT_EQ(quote("flour"), "\"flour\"");
  // Exactly kQuotedBytes is still whole; one byte more is cut, with the ellipsis inside the quotes
  // and the length after them.
  EXPECT_EQ(quote(std::string(kQuotedBytes, 'a')), "\"" + std::string(kQuotedBytes, 'a') + "\"");
  EXPECT_EQ(shortened(std::string(kQuotedBytes, 'a')), std::string(kQuotedBytes, 'a'));
  EXPECT_EQ(quote(std::string(kQuotedBytes + 1, 'a')),
            "\"" + std::string(kQuotedBytes, 'a') + "...\" (" + std::to_string(kQuotedBytes + 1) + " bytes)");
  // a two-byte character straddling the cut goes whole to the part cut off
  const std::string accents = std::string(kQuotedBytes - 1, 'a') + "\xC3\xA9" + "tail";
  // Only kQuotedBytes - 1 bytes are kept, while the length still counts the whole text:
  // kQuotedBytes - 1 + 2 + 4.
  EXPECT_EQ(shortened(accents), std::string(kQuotedBytes - 1, 'a') + "... (" + std::to_string(accents.size()) + " bytes)");
}

// What a message quotes is escaped where it could end a line, split a field or steer a terminal, or is not UTF-8;
// the rest stays as it is, and a cut keeps an escape and a character whole.
TEST(MessageQuote, ControlBytesAndWhatIsNotUtf8AreEscapedAndNothingElse) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text, quoted;
  };
  const std::string a39(kQuotedBytes - 1, 'a');
  std::string newlines;
  for (std::size_t i = 0; i < kQuotedBytes; ++i) newlines += "\\n";
  const Case cases[] = {
      {"plain text", "flour", R"("flour")"},
      {"letters of other scripts and an emoji", "cr\xC3\xA8me \xE2\x82\xAC \xF0\x9F\x8D\x95",
       "\"cr\xC3\xA8me \xE2\x82\xAC \xF0\x9F\x8D\x95\""},
      {"backslashes and quotes", R"(a\n"b")", R"("a\n"b"")"},
      {"tab, newline and return", "a\tb\nc\rd", R"("a\tb\nc\rd")"},
      {"a NUL, which ends nothing", "Nope\0tail"s, R"("Nope\0tail")"},
      {"a terminal's title and its bell", "\x1b]0;t\a", R"("\x1b]0;t\x07")"},
      {"DEL", "\x7f", R"("\x7f")"},
      {"a C1 control (CSI)", "\xC2\x9B" "2J", R"("\xc2\x9b2J")"},
      {"a lone continuation byte", "\x80", R"("\x80")"},
      {"a character cut short at the end", "ab\xC3", R"("ab\xc3")"},
      {"an overlong slash", "\xC0\xAF", R"("\xc0\xaf")"},
      {"a surrogate", "\xED\xA0\x80", R"("\xed\xa0\x80")"},
      {"past the last code point", "\xF4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
      {"0xFF", "\xFF", R"("\xff")"},
      {"a whole text of the longest length, escaped", std::string(kQuotedBytes, '\n'),
       "\"" + newlines + "\""},
      {"an escape at the cut", a39 + "\n" + "tail", "\"" + a39 + "\\n...\" (44 bytes)"},
      {"a bad byte at the cut", a39 + "\xFF" + "b", "\"" + a39 + "\\xff...\" (41 bytes)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quote(c.text), c.quoted) << c.what;
    const std::string p = printable(c.text);
    EXPECT_EQ(printable(p), p) << c.what << ": escaping twice changes nothing more";
    EXPECT_EQ(isPrintable(c.text), p == c.text) << c.what;
  }
}

}  // namespace
}  // namespace dtd::test
