#include <string>
#include <vector>

#include "game/GameHarness.h"

namespace dtd::test {
namespace {

// The panel's data is checked as its scene loads: its Home must be a button of the scene, and the names the panel
// gives its own pieces (which scripts tap) must not be taken, or a tap would reach the other object. Either is
// reported, and the scene loads all the same.
TEST(PausePanelLoadTest, AHomeThatIsNoButtonAndANameTakenAreReported) {
  struct Case {
    const char* what;
    std::vector<std::string> objects;
    std::string error;  // empty: none
  };
  const std::string home = objectJson("home", R"({"type":"Button"})");
  const std::string at = R"(pause.json:1: object "pause": field "PausePanel)";
  const Case cases[] = {
      {"its Home button there", {home, objectJson("pause", R"({"type":"PausePanel"})")}, ""},
      {"another Home named", {home, objectJson("pause", R"({"type":"PausePanel","homeButton":"home1"})")},
       at + R"(.homeButton": no object "home1" with a Button)"},
      {"Home is no button",
       {objectJson("home", R"({"type":"Camera"})"), objectJson("pause", R"({"type":"PausePanel"})")},
       at + R"(.homeButton": no object "home" with a Button)"},
      {"a scene object called like a panel's button",
       {home, objectJson("music", ""), objectJson("pause", R"({"type":"PausePanel"})")},
       at + R"(": the panel's object "music" would share its name with another)"},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.scenes.add(1, "pause.json", scene(c.objects));
    h.boot(1);
    EXPECT_EQ(h.errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.what;
    EXPECT_EQ(h.rt->buildIndex(), 1) << c.what;
  }
}

}  // namespace
}  // namespace dtd::test
