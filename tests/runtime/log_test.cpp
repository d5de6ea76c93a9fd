#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/Log.h"

namespace dtd::test {
namespace {

// A run attaches a script at every load; the observer of each must go with its script, and with it what it holds.
TEST(LogObservers, AnOwnedObserverGoesWithItsOwnerAndLetsGoOfWhatItHolds) {
  Log log;
  int forLife = 0, owned = 0;
  log.observe([&forLife](Channel, std::string_view) { ++forLife; });
  auto owner = std::make_shared<const bool>(true);
  auto held = std::make_shared<int>(0);
  const std::weak_ptr<int> heldWatch = held;
  log.observe([&owned, held](Channel, std::string_view) { ++owned; }, owner);
  held.reset();
  log.game("one");
  EXPECT_EQ(owned, 1);
  owner.reset();
  log.game("two");
  EXPECT_EQ(owned, 1) << "called after its owner was gone";
  const auto next = std::make_shared<const bool>(true);
  log.observe([](Channel, std::string_view) {}, next);
  EXPECT_TRUE(heldWatch.expired()) << "the log still holds the observer of an owner that is gone";
  log.trace("not made: trace is off");
  log.error("three");
  EXPECT_EQ(forLife, 3) << "an observer without an owner lives as long as the log";
}

// Every line in the log file is one the log wrote: no text starts a line or a field of its own, or ends at a NUL,
// and the observers get the text the file got.
TEST(LogLines, NoTextWritesALineOrAFieldOfItsOwn) {
  using namespace std::string_literals;
  struct Case {
    std::string text, written;
  };
  const Case cases[] = {
      {"Flour Drag 1", "Flour Drag 1"},
      {"evil\n9.999\t7\terror\tFORGED", R"(evil\n9.999\t7\terror\tFORGED)"},
      {"clear\x1b[2J\x1b]0;title\a", R"(clear\x1b[2J\x1b]0;title\x07)"},
      {"before\0after\r\n"s, R"(before\0after\r\n)"},
      {"\x7f\xFF\xC3\xA9", "\\x7f\\xff\xC3\xA9"},
  };
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Log log;
  log.setFile(file, "the test's log");
  log.setStamp(1.5, 3);
  std::vector<std::string> observed;
  log.observe([&observed](Channel, std::string_view text) { observed.emplace_back(text); });
  for (const Case& c : cases) log.error(c.text);

  std::rewind(file);
  std::string lines;
  for (int ch; (ch = std::fgetc(file)) != EOF;) lines += static_cast<char>(ch);
  std::fclose(file);
  std::string expected;
  std::vector<std::string> texts;
  for (const Case& c : cases) {
    expected += "1.500\t3\terror\t" + c.written + "\n";
    texts.push_back(c.written);
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(observed, texts);
}

}  // namespace
}  // namespace dtd::test
