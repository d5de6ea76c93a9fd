#include <string>

#include "game/GameHarness.h"

namespace dtd::test {
namespace {

// Numbers too small for a float pass the script's check (they read as 0 or nearly 0); they once threw from the
// command's start and aborted the player. They play as the 0 they are, and a timeout, which must be above 0, is
// refused by the check.
TEST(ScriptSmallNumbers, PlayAsZeroInsteadOfAbortingThePlayer) {
  struct Case {
    const char* text;
    const char* failure;
    long long frames;
  };
  const Case cases[] = {
      {"wait 1e-50", "", 0},
      {"wait 1e-38", "", 0},
      {"down 1e-40 -1e-45\nup", "", 2},
      {"drag s 1e-50 0 1e-39", "", 3},
      {"until \"never\" 1e-45", "line 1: bad arguments for until: seconds above 0 up to 604800, not \"1e-45\"", 0},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.scenes.add(1, "one.json", scene({objectJson("s", R"({"type":"Sprite","art":"x"})", R"(,"position":[1,0,0])")}));
    h.boot(1);
    const long long before = h.rt->frame();
    EXPECT_EQ(h.play(c.text), c.failure) << c.text;
    EXPECT_EQ(h.rt->frame() - before, c.frames) << c.text;
  }
}

}  // namespace
}  // namespace dtd::test
