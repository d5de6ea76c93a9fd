#include <algorithm>
#include <cmath>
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
#include "runtime/draw/DrawList.h"
#include "runtime/base/Screen.h"
#include "runtime/tween/TweenSystem.h"
#include "runtime/components/UiRect.h"

namespace dtd::test {
namespace {

// A phone held sideways shows the page at about 740 x 360 CSS pixels; the letterboxed 16:9 screen takes the
// height, so one logical pixel is half a CSS pixel, and a finger needs 48 CSS pixels.
constexpr double kPageWidth = 740, kPageHeight = 360, kFingerCss = 48, kEdgeCss = 16, kTextCss = 12;
const double kCssPerLogical = std::min(kPageWidth / kScreenWidth, kPageHeight / kScreenHeight);
const double kFinger = kFingerCss / kCssPerLogical;
// The margins a phone keeps: its gesture bar along the bottom and its rounded corners and edge swipes at the sides
// take presses there for themselves.
const double kEdge = kEdgeCss / kCssPerLogical;

// A box on the logical screen, in pixels (y down).
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double w() const { return right - left; }
  double h() const { return bottom - top; }
  bool overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Rect around(Vec2 center, double w, double h) { return {center.x - w / 2, center.y - h / 2, center.x + w / 2, center.y + h / 2}; }

// The box a press lands in, in logical screen pixels, or nothing when the object takes no press now: a live,
// tappable button (its rectangle on the user-interface layer, its box collider in the world) or a live drag of
// the drag family over its collider. World boxes go through the camera: size times world scale times pixels
// per world unit, about the collider's world centre.
std::optional<Rect> pressBox(const Runtime& rt, const Object& o) {
  if (o.destroying() || !o.activeInHierarchy()) return std::nullopt;
  const Button* button = o.get<Button>();
  const bool tappable = button && button->live() && button->tappable;
  bool drags = false;
  for (const auto& c : o.components()) drags = drags || (dynamic_cast<const Drag*>(c.get()) && c->live());
  if (!tappable && !drags) return std::nullopt;
  if (const UiRect* rect = o.get<UiRect>(); rect && tappable) return around(rect->center, rect->hitArea().x, rect->hitArea().y);
  const BoxCollider* box = o.get<BoxCollider>();
  const Camera* cam = rt.mainCamera();
  if (!box || !box->live() || !cam) return std::nullopt;
  const BoxCollider::WorldBox world = box->worldBox();
  const double perUnit = 1 / static_cast<double>(cam->unitsPerPixel());
  return around(cam->worldToScreen({world.center.x, world.center.y, 0}), 2 * std::abs(world.half.x) * perUnit,
                2 * std::abs(world.half.y) * perUnit);
}

// Whether a tween is carrying the object, or what it hangs from, or the camera somewhere: a press box on its way
// into view is not where it will be taken.
bool onItsWay(Runtime& rt, const Object& o) {
  const auto moving = [&](const Object& start) {
    for (const Object* p = &start; p; p = p->parent())
      for (const Tween& tw : rt.tweens().all())
        if (!tw.dead && tw.channel == TweenChannel::Move && tw.target == p) return true;
    return false;
  };
  const Camera* cam = rt.mainCamera();
  return moving(o) || (!o.get<UiRect>() && cam && moving(cam->object()));
}

// Boots the scene and plays its autoplay through the frame driver, calling look after the first frame and after
// every frame until the script ends.
void playLooking(Harness& h, const BuiltScene& s, const std::function<void(Runtime&)>& look) {
  Runtime& rt = h.boot(s.index);
  look(rt);
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse(autoplayScript(s.index), script, why)) << why;
  FrameDriver driver(rt, h.ads.get(), h.host(), {});
  driver.start(std::move(script));
  while (driver.tick() == FrameDriver::Progress::Running) look(rt);
  look(rt);
  ASSERT_EQ(driver.failure(), "") << "the autoplay of " << s.file;
}

class ShippedHitBoxes : public ::testing::TestWithParam<BuiltScene> {};

// Every object that takes a press at some frame of the scene's autoplay (from the first frame to the script's
// end) is at least a finger across both ways, at the largest it is drawn while it takes presses (an item that
// pops in grows to its size).
TEST_P(ShippedHitBoxes, EveryButtonAndDraggedItemIsAFingerAcross) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  std::map<std::string, Rect> smallest;  // by scene and object
  playLooking(h, s, [&](Runtime& rt) {
    for (const Object* o : rt.hierarchy()) {
      if (const auto box = pressBox(rt, *o)) {
        const auto [it, fresh] = smallest.try_emplace("scene " + std::to_string(rt.buildIndex()) + " " + o->name(), *box);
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
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  std::map<std::string, double> covered;  // by object, the first time
  playLooking(h, s, [&](Runtime& rt) {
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

// Open, the pause panel's buttons are a finger across and, like the pause button, clear of the screen's sides and
// bottom, where a phone's rounded corners and its edge gestures take the touch.
TEST_P(ShippedHitBoxes, ThePausePanelsButtonsAreAFingerAcrossAndClearOfTheEdges) {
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
      if (box->left < kEdge || box->right > kScreenWidth - kEdge || box->bottom > kScreenHeight - kEdge)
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

// The smallest text a phone's reader can take in at arm's length.
const double kSmallestText = kTextCss / kCssPerLogical;

class ShippedPhoneReach : public ::testing::TestWithParam<BuiltScene> {};

// Every object that takes presses keeps its box clear of the bottom and side edges wherever it stands on the screen
// to be pressed (not while a tween carries it in), and every text is drawn large enough to read, at the largest it is
// drawn (text that pops in grows to its size), the end card's and the privacy panel's (the menu's autoplay opens it)
// among them.
TEST_P(ShippedPhoneReach, PressesStayClearOfTheEdgesAndTextIsLargeEnoughToRead) {
  const BuiltScene& s = GetParam();
  ASSERT_TRUE(s.problem.empty()) << s.problem;
  Harness h(DTD_ASSET_DIR "/scenes");
  h.useAds(SimulatedAdsConfig{});
  std::map<std::string, std::string> nearEdge;  // by scene and object: the first place found too near
  std::map<std::string, float> text;            // by scene and text: the largest it is drawn
  DrawList list;
  playLooking(h, s, [&](Runtime& rt) {
    const std::string scene = "scene " + std::to_string(rt.buildIndex()) + " ";
    for (const Object* o : rt.hierarchy()) {
      const auto box = pressBox(rt, *o);
      // off the screen no finger reaches it (a button waiting to come in)
      if (!box || onItsWay(rt, *o) || box->right <= 0 || box->left >= kScreenWidth || box->bottom <= 0 ||
          box->top >= kScreenHeight)
        continue;
      const double clear = std::min({box->left, kScreenWidth - box->right, kScreenHeight - box->bottom});
      if (clear < kEdge && !nearEdge.contains(scene + o->name())) {
        std::ostringstream at;
        at << box->left << ".." << box->right << " x " << box->top << ".." << box->bottom << " at "
           << rt.time() << " s";
        nearEdge[scene + o->name()] = at.str();
      }
    }
    list.build(rt);
    for (const DrawCommand& c : list.commands())
      if (c.kind == DrawKind::Text) {
        float& largest = text[scene + "\"" + std::string(c.text) + "\""];
        largest = std::max(largest, c.size.y);
      }
  });

  std::ostringstream faults;
  for (const auto& [name, where] : nearEdge) faults << "\n  " << name << ": " << where;
  EXPECT_EQ(faults.str(), "") << s.file << ": press boxes within " << kEdge << " logical px (" << kEdgeCss
                              << " CSS px) of the bottom or a side";
  std::ostringstream small;
  for (const auto& [name, size] : text)
    if (size < kSmallestText) small << "\n  " << name << ": " << size << " px";
  EXPECT_EQ(small.str(), "") << s.file << ": text under " << kSmallestText << " logical px (" << kTextCss
                             << " CSS px)";
  if (s.index == 0) {
    EXPECT_TRUE(text.contains("scene 0 \"Privacy policy\"")) << "the privacy panel was looked at";
  }
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedPhoneReach, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
