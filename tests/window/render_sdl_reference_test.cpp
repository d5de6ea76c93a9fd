#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Harness.h"
#include "runtime/components/Camera.h"
#include "runtime/draw/DrawList.h"
#include "runtime/components/Sprite.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SoftwareCanvas.h"

namespace dtd::test {
namespace {

constexpr int kChannelTolerance = 40;     // anti-aliasing and rounding differ by a few steps, a wrong colour by far more
constexpr double kDifferingShare = 0.001;  // of all pixels; the two cheese pieces on a pizza cover about 0.36 %

std::string text(const std::string& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The share of pixels where some channel differs by more than the tolerance; 1 when the sizes differ.
double differing(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return 1;
  long long off = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(ra[x + c] - rb[x + c]) <= kChannelTolerance;
      off += !same;
    }
  }
  return static_cast<double>(off) / (static_cast<double>(a->w) * a->h);
}

// Plays the reference script headless; at its screenshot the picture is drawn by the software renderer, after an
// optional change to the scene, and compared with the committed reference.
class ReferencePicture : public ::testing::Test {
 protected:
  double compare(const std::function<void(Harness&)>& change, std::vector<std::string>& errors) {
    Harness h(DTD_ASSET_DIR "/scenes");
    h.boot(4);
    const SdlSurfacePtr loaded(IMG_Load(DTD_TEST_DATA "/scene4_reference.png"));
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return 1;
    const SdlSurfacePtr reference(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SoftwareCanvas canvas(DTD_ASSET_DIR, h.rt->log());
    EXPECT_TRUE(canvas.ready()) << canvas.problem();
    double share = -1;
    Script script;
    std::string why;
    EXPECT_TRUE(Script::parse(text(DTD_TEST_DATA "/scene4_reference.txt"), script, why)) << why;
    FrameDriver::Host host = h.host();
    host.screenshot = [&](const std::string&, std::string&) {
      change(h);
      DrawList list;
      list.build(*h.rt);
      canvas.draw(list, {});
      share = differing(canvas.surface(), reference.get());
      return true;
    };
    FrameDriver driver(*h.rt, nullptr, std::move(host), {});
    driver.start(std::move(script));
    driver.run();
    errors = h.errors();
    return share;
  }
};

TEST_F(ReferencePicture, Scene4LooksAsCommitted) {
  std::vector<std::string> errors;
  EXPECT_LE(compare([](Harness&) {}, errors), kDifferingShare);
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no art is missing";
}

TEST_F(ReferencePicture, TheComparisonCatchesWhatWouldBreak) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> change;
  };
  const Case cases[] = {
      {"the cheese on the pizza not drawn",
       [](Harness& h) {
         h.obj("chees1").get<Sprite>()->tint = kHidden;
         h.obj("chees2").get<Sprite>()->tint = kHidden;
       }},
      {"the wall drawn in front", [](Harness& h) { h.obj("bg").get<Sprite>()->sortingOrder = 100; }},
      {"the camera off by a tenth of a unit",
       [](Harness& h) {
         Object& cam = h.obj("SceneCamera");
         Vec3 p = cam.localPosition();
         p.x += 0.1f;
         cam.setLocalPosition(p);
       }},
      {"the camera's size misread", [](Harness& h) { h.obj("SceneCamera").get<Camera>()->orthographicSize = 3.4f; }},
      {"the shaker's art missing", [](Harness& h) { h.obj("cs").get<Sprite>()->art = "shaker_missing"; }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_GT(compare(c.change, errors), kDifferingShare) << c.what;
  }
}

}  // namespace
}  // namespace dtd::test
