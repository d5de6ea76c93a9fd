#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/JsonText.h"

namespace dtd::test {
namespace {

// Text laid out as scene data is, with a number that ends its line (the parser reads one character past a number)
// and a key given twice.
const char* const kText = R"({
 "objects": [
  {"name": "a",
   "position": [1,
    2
   ]},
  {
   "name": "b", "children": [
    {"name": "c"}
   ]
  }
 ],
 "n": 5,
 "n": 6
})";

TEST(JsonLines, EachPathIsOnTheLineItBeginsOn) {
  struct Case {
    const char* path;
    int line;
  };
  const Case cases[] = {
      {"", 1},
      {"objects", 2},
      {"objects[0]", 3},
      {"objects[0].name", 3},
      {"objects[0].position", 4},
      {"objects[0].position[0]", 4},
      {"objects[0].position[1]", 5},
      {"objects[1]", 7},
      {"objects[1].name", 8},
      {"objects[1].children", 8},
      {"objects[1].children[0]", 9},
      {"objects[1].children[0].name", 9},
      {"n", 14},  // the last of a key given twice, as a parsed document keeps it
      // what the text lacks: the nearest value around it that it holds
      {"objects[1].scale", 7},
      {"objects[1].children[0].components[2].art", 9},
      {"objects[5]", 2},
      {"nothing", 1},
  };
  std::vector<std::string> paths;
  for (const Case& c : cases) paths.emplace_back(c.path);
  const std::vector<int> lines = jsonLines(kText, paths);
  ASSERT_EQ(lines.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(lines[i], cases[i].line) << '"' << paths[i] << '"';
}

TEST(JsonLines, APathAskedTwiceOrAloneGetsTheSameLine) {
  EXPECT_EQ(jsonLines(kText, {"objects[1].name", "objects[1].name"}), (std::vector<int>{8, 8}));
  EXPECT_EQ(jsonLines(kText, {"objects[1].name"}), std::vector<int>{8});
  EXPECT_EQ(jsonLines(kText, {}), std::vector<int>{});
  EXPECT_EQ(jsonLines("\n\n7", {""}), std::vector<int>{3}) << "a plain value as the whole text";
}

}  // namespace
}  // namespace dtd::test
