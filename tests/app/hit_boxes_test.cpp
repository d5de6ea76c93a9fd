#include <algorithm>
#include <cmath>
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

struct Size {
  double w = 0, h = 0;
};

// The box a press lands in, in logical screen pixels, or nothing when the object takes no press now: a live,
// tappable button (its rectangle on the user-interface layer, its box collider in the world) or a live drag of
// the drag family over its collider. World boxes go through the camera: size times world scale times pixels
// per world unit.
std::optional<Size> pressBox(const Runtime& rt, const Object& o) {
  if (o.destroying() || !o.activeInHierarchy()) return std::nullopt;
  const Button* button = o.get<Button>();
  const bool tappable = button && button->live() && button->tappable;
  bool drags = false;
  for (const auto& c : o.components()) drags = drags || (dynamic_cast<const Drag*>(c.get()) && c->live());
  if (!tappable && !drags) return std::nullopt;
  if (const UiRect* rect = o.get<UiRect>(); rect && tappable) return Size{rect->hitArea().x, rect->hitArea().y};
  const BoxCollider* box = o.get<BoxCollider>();
  const Camera* cam = rt.mainCamera();
  if (!box || !box->live() || !cam) return std::nullopt;
  const Vec2 area = box->size;
  const Vec3 scale = o.worldScale();
  const double perUnit = 1 / static_cast<double>(cam->unitsPerPixel());
  return Size{std::abs(area.x * scale.x) * perUnit, std::abs(area.y * scale.y) * perUnit};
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
  Runtime& rt = h.boot(s.index);
  std::map<std::string, Size> smallest;  // by scene and object
  auto measure = [&] {
    for (const Object* o : rt.hierarchy()) {
      if (const auto size = pressBox(rt, *o)) {
        const auto [it, fresh] = smallest.try_emplace("scene " + std::to_string(rt.buildIndex()) + " " + o->name(), *size);
        if (std::min(size->w, size->h) < std::min(it->second.w, it->second.h)) it->second = *size;
      }
    }
  };
  measure();
  Script script;
  std::string why;
  ASSERT_TRUE(Script::parse(autoplayScript(s.index), script, why)) << why;
  FrameDriver driver(rt, h.ads.get(), h.host(), {});
  driver.start(std::move(script));
  while (driver.tick() == FrameDriver::Progress::Running) measure();
  measure();
  ASSERT_EQ(driver.failure(), "") << "the autoplay of " << s.file;

  std::ostringstream small;
  for (const auto& [name, size] : smallest) {
    if (size.w < kFinger || size.h < kFinger) small << "\n  " << name << ": " << size.w << " x " << size.h << " px";
  }
  EXPECT_EQ(small.str(), "") << s.file << ": hit boxes under " << kFinger << " logical px (" << kFingerCss
                             << " CSS px on a " << kPageWidth << " x " << kPageHeight << " page)";
}

INSTANTIATE_TEST_SUITE_P(BuildList, ShippedHitBoxes, ::testing::ValuesIn(buildList()), sceneName);

}  // namespace
}  // namespace dtd::test
