#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "app/ScenesAhead.h"
#include "game/flow/GameManager.h"
#include "runtime/draw/DrawList.h"
#include "runtime/run/RunHash.h"

namespace dtd::test {
namespace {

// Where the shipped scenes' way forward leads, read from their data: the scenes whose art a window makes while they
// play.
TEST(ScenesAhead, TheShippedScenesLeadWhereTheirWayForwardGoes) {
  struct Case {
    int scene;
    std::optional<int> stored;  // the scene the run's GameManager holds for the loading screen; none: no GameManager
    std::vector<int> likely;
    const char* why;
  };
  const Case cases[] = {
      {0, {}, {1}, "the menu's Play is the game's code: the index after it"},
      {1, {}, {2}, "Next plays the controller's next scene"},
      {5, {}, {6}, "the tomato button's choice is not Next's"},
      {6, {}, {10, 7}, "Next stores scene 7 and opens the loading screen, as the controller's next scene does too"},
      {11, {}, {10, 7}, "Next stores scene 7 and opens the loading screen; the controller has no next scene"},
      {10, 7, {7}, "the loading screen opens the scene stored"},
      {10, {}, {0}, "nothing stored yet: the loading screen opens the menu"},
  };
  for (const Case& c : cases) {
    Harness h(DTD_ASSET_DIR "/scenes");
    h.prepare();
    if (c.stored) h.game().sceneNumber = *c.stored;
    h.boot(c.scene);
    const std::uint64_t before = RunHash::of(*h.rt);
    const ScenesAhead ahead(*h.files, h.registry);
    EXPECT_EQ(ahead.likely(*h.rt), c.likely) << c.why;
    EXPECT_EQ(RunHash::of(*h.rt), before) << c.why << ": the run is only looked at";
    if (!c.stored) {
      EXPECT_EQ(h.rt->run().find<GameManager>(), nullptr) << c.why << ": no GameManager made by a look";
    }
  }
}

// What a draw list shows of art: each art command's id and size, in order.
std::vector<std::string> artOf(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawKind::Art)
      out.push_back(std::string(c.text) + " " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
  return out;
}

// The next scene is drawn in a run apart as its own first frame shows, and the run playing is only looked at.
TEST(ScenesAhead, DrawsTheNextSceneAsItsFirstFrameApartFromTheRunPlaying) {
  Harness h(DTD_ASSET_DIR "/scenes");
  h.boot(1);
  h.run(0.5);
  const std::uint64_t before = RunHash::of(*h.rt);
  const long long loads = h.rt->loads();
  ScenesAhead ahead(*h.files, h.registry);
  std::vector<std::vector<std::string>> drawn;
  ahead.draw(*h.rt, [&](const DrawList& list) { drawn.push_back(artOf(list)); });
  Harness next(DTD_ASSET_DIR "/scenes");
  next.boot(2);
  DrawList first;
  first.build(*next.rt);
  ASSERT_FALSE(artOf(first).empty());
  EXPECT_EQ(drawn, std::vector<std::vector<std::string>>{artOf(first)}) << "scene 2 alone, as booted on its own";
  EXPECT_EQ(h.rt->buildIndex(), 1);
  EXPECT_EQ(h.rt->loads(), loads);
  EXPECT_EQ(RunHash::of(*h.rt), before);
  EXPECT_EQ(h.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace dtd::test
