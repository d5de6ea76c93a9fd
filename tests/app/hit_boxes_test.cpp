#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/BuildList.h"
#include "app/Harness.h"
#include "game/interaction/drag/Drag.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/base/Screen.h"
#include "runtime/components/UiRect.h"

namespace dtd::test {
namespace {

// A phone held sideways shows the page at about 740 x 360 CSS pixels; the letterboxed 16:9 screen takes the
// height, so one logical pixel is half a CSS pixel, and a finger needs 48 CSS pixels.
constexpr double kPageWidth = 740, kPageHeight = 360, kFingerCss = 48;
const double kCssPerLogical = std::min(kPageWidth / kScreenWidth, kPageHeight / kScreenHeight);
const double kFinger = kFingerCss / kCssPerLogical;

// A box on the logical screen, in pixels.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box around(Vec2 center, double w, double h) {
  return {center.x - w / 2, center.y - h / 2, center.x + w / 2, center.y + h / 2};
}

// The box a press lands in, in logical screen pixels, or nothing when the object takes no press now: a live,
// tappable button (its rectangle on the user-interface layer, its box collider in the world) or a live drag of
// the drag family over its collider. World boxes go through the camera: size times world scale times pixels
// per world unit.
std::optional<Box> pressBox(const Runtime& rt, const Object& o) {
  if (o.destroying() || !o.activeInHierarchy()) return std::nullopt;
  const Button* button = o.get<Button>();
  const bool tappable = button && button->live() && button->tappable;
  bool drags = false;
  for (const auto& c : o.components()) drags = drags || (dynamic_cast<const Drag*>(c.get()) && c->live());
  if (!tappable && !drags) return std::nullopt;
  if (const UiRect* rect = o.get<UiRect>(); rect && tappable)
    return around(rect->center, rect->hitArea().x, rect->hitArea().y);
  const BoxCollider* box = o.get<BoxCollider>();
  const Camera* cam = rt.mainCamera();
  if (!box || !box->live() || !cam) return std::nullopt;
  const BoxCollider::WorldBox world = box->worldBox();
  const double perUnit = 1 / static_cast<double>(cam->unitsPerPixel());
  return around(cam->worldToScreen({world.center.x, world.center.y, 0}), 2 * std::abs(world.half.x) * perUnit,
                2 * std::abs(world.half.y) * perUnit);
}

// Plays a built scene's autoplay from its first frame to the script's end, calling look before the first frame and
// after each.
void playAutoplay(const BuiltScene& s, const std::function<void(const Runtime&)>& look) {
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  Runtime& rt = h.boot(s.index);
  look(rt);
  const std::string file = std::string(DTD_ASSET_DIR) + "/autoplay/scene" + std::to_string(s.index) + ".txt";
  if (!std::filesystem::exists(file)) return;
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse(autoplayScript(s.index), script, why)) << why;
  FrameDriver driver(rt, h.ads.get(), h.host(), {});
  driver.start(std::move(script));
  while (driver.tick() == FrameDriver::Progress::Running) look(rt);
  look(rt);
  ASSERT_EQ(driver.failure(), "") << file;
}

class ShippedHitBoxes : public ::testing::TestWithParam<BuiltScene> {};

// Every object that takes a press at some frame of the scene's autoplay (from the first frame to the script's
// end) is at least a finger across both ways, at the largest it is drawn while it takes presses (an item that
// pops in grows to its size).
TEST_P(ShippedHitBoxes, EveryButtonAndDraggedItemIsAFingerAcross) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  std::map<std::string, Box> smallest;  // by scene and object
  playAutoplay(s, [&](const Runtime& rt) {
    for (const Object* o : rt.hierarchy()) {
      if (const auto box = pressBox(rt, *o)) {
        const std::string name = "scene " + std::to_string(rt.buildIndex()) + " " + o->name();
        const auto [it, fresh] = smallest.try_emplace(name, *box);
        if (std::min(box->w(), box->h()) < std::min(it->second.w(), it->second.h())) it->second = *box;
      }
    }
  });

  std::ostringstream small;
  for (const auto& [name, box] : smallest) {
    if (box.w() < kFinger || box.h() < kFinger) small << "\n  " << name << ": " << box.w() << " x " << box.h() << " px";
  }
  EXPECT_EQ(small.str(), "") << s.file << ": hit boxes under " << kFinger << " logical px (" << kFingerCss
                             << " CSS px on a " << kPageWidth << " x " << kPageHeight << " page)";
}

// The pause button, in the top right corner, lies over nothing a player presses on any frame of the scene's
// autoplay, so that it never takes a press meant for the scene.
TEST_P(ShippedHitBoxes, ThePauseButtonCoversNothingThePlayerPresses) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  std::map<std::string, double> covered;  // by object, the first time
  playAutoplay(s, [&](const Runtime& rt) {
    const Object* pause = rt.tryFind("pause");
    const auto button = pause ? pressBox(rt, *pause) : std::nullopt;
    if (!button) return;
    for (const Object* o : rt.hierarchy()) {
      if (o == pause) continue;
      if (const auto box = pressBox(rt, *o); box && box->overlaps(*button)) covered.try_emplace(o->name(), rt.time());
    }
  });
  std::ostringstream under;
  for (const auto& [name, time] : covered) under << "\n  " << name << " at " << time << " s";
  EXPECT_EQ(under.str(), "") << s.file << ": pressed through the pause button";
}

// Open, the pause panel's buttons are a finger across and, like the pause button, at least kEdge logical pixels
// from the screen's sides and bottom, where a phone's rounded corners and its edge gestures take the touch.
TEST_P(ShippedHitBoxes, ThePausePanelsButtonsAreAFingerAcrossAndClearOfTheEdges) {
  constexpr double kEdge = 32;
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  Harness h(DTD_ASSET_DIR "/scenes");
  Runtime& rt = h.boot(s.index);
  if (!rt.tryFind("pause")) GTEST_SKIP() << s.file << " is no cooking scene";
  std::ostringstream wrong;
  auto measure = [&](const char* when) {
    int buttons = 0;
    for (const Object* o : rt.hierarchy()) {
      if (o != &rt.find("pause") && o->parent() != &rt.find("pausePanel")) continue;
      const auto box = pressBox(rt, *o);
      if (!box) continue;
      ++buttons;
      if (box->w() < kFinger || box->h() < kFinger)
        wrong << "\n  " << when << " " << o->name() << ": " << box->w() << " x " << box->h() << " px";
      if (box->x0 < kEdge || box->x1 > kScreenWidth - kEdge || box->y1 > kScreenHeight - kEdge)
        wrong << "\n  " << when << " " << o->name() << ": within " << kEdge << " px of an edge";
    }
    return buttons;
  };
  EXPECT_EQ(measure("closed"), 1) << "the pause button alone";
  ASSERT_EQ(h.play("wait 0.5\ntap pause\nwait 0.1"), "");
  EXPECT_EQ(measure("open"), 5) << "the pause button under the shade, Resume, Music, Sounds and Home";
  EXPECT_EQ(wrong.str(), "") << s.file;
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedHitBoxes, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
