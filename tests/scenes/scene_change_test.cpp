#include <map>
#include <utility>
#include <string>
#include <vector>

#include "scenes/WatchedHarness.h"

namespace dtd::test {
namespace {

// How often each art is drawn in a drawing.
std::map<std::string, int> artCounts(const DrawList& drawn) {
  std::map<std::string, int> out;
  for (const DrawCommand& c : drawn.commands())
    if (c.kind == DrawKind::Art) ++out[std::string(c.text)];
  return out;
}

// A scene's first drawing, made right after it loads and before any of its components has started, shows what its
// second shows: what the scene starts hidden is hidden in its data already, so nothing it draws once is gone a
// frame later (what a first step brings in, an arrow, may still appear).
TEST(SceneChange, NothingInASceneFirstDrawingIsGoneInItsSecond) {
  struct Route {
    const char* name;
    int boot;
    std::vector<int> scripts;  // the autoplay scripts played in turn, each to its scene's end
    bool tomatoes;
  };
  const Route routes[] = {{"olives", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
                          {"tomatoes", 5, {5, 11, 7, 8, 9}, true}};
  for (const Route& r : routes) {
    WatchedHarness w;
    w.boot(r.boot);
    int last = w.rt->buildIndex(), arrivals = 0;
    bool second = false;
    std::map<std::string, int> first;
    std::vector<std::string> gone;
    w.afterFrame = [&] {
      const int now = w.rt->buildIndex();
      if (now != last) {
        last = now;
        ++arrivals;
        first = artCounts(w.drawn);
        second = true;
        return;
      }
      if (!std::exchange(second, false)) return;
      const std::map<std::string, int> then = artCounts(w.drawn);
      for (const auto& [art, n] : first) {
        const auto kept = then.find(art);
        if (kept == then.end() || kept->second < n)
          gone.push_back("scene " + std::to_string(now) + ": " + art + " drawn " + std::to_string(n) + " times, then " +
                         std::to_string(kept == then.end() ? 0 : kept->second));
      }
    };
    for (int index : r.scripts) {
      std::string script = autoplayScript(index);
      if (r.tomatoes && index == 5) script.replace(script.rfind("tap next"), 8, "tap tomato");
      ASSERT_EQ(w.play(script), "") << r.name << ", scene " << index;
      if (w.rt->buildIndex() == 10) w.run(4.5);  // the loading screen leads on by itself
    }
    EXPECT_EQ(arrivals, static_cast<int>(r.scripts.size()) + (r.tomatoes ? 2 : 1))
        << r.name << ": each scene and the loading screens";
    EXPECT_EQ(gone, std::vector<std::string>{}) << r.name;
  }
}

}  // namespace
}  // namespace dtd::test
