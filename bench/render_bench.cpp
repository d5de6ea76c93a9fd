// Drawing scene 4 with SDL's software renderer at 1280x720: one frame, and the time from nothing to the first
// drawn frame (scenes read, runtime booted, renderer made, every piece of art rasterised).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "app/AllComponents.h"
#include "runtime/Camera.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/DrawList.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "backends/headless/HeadlessDevice.h"
#include "backends/sdl/SdlLibrary.h"
#include "backends/sdl/SoftwareCanvas.h"

namespace dtd::bench {
namespace {

constexpr int kFramesBeforeTap = 90;  // the first pizza waits under the sauce station by then
constexpr int kFramesPerRun = 600;    // sauce, the camera's ride and the cheese: the busiest stretch

// Scene 4 booted as the game boots it, with a software canvas to draw it on.
struct Scene4 {
  Scene4() : scenes(std::string(DTD_ASSET_DIR) + "/scenes") { registerAllComponents(registry); }
  bool boot() {
    rt = std::make_unique<Runtime>(RuntimeDef{&scenes, &registry, &device, nullptr, nullptr, 1});
    if (!rt->boot(4)) return false;
    canvas = std::make_unique<SoftwareCanvas>(DTD_ASSET_DIR, rt->log());
    return canvas->ready();
  }
  // Steps a frame, tapping the sauce handle and then the cheese handle when their turn comes.
  void step() {
    const long long f = rt->frame();
    if (f == kFramesBeforeTap || f == kFramesBeforeTap + 230) {
      const Camera* cam = rt->mainCamera();
      rt->input().pointerDown(cam->worldToScreen(rt->find(f == kFramesBeforeTap ? "hu1" : "hu2").worldPosition()));
    }
    if (f == kFramesBeforeTap + 1 || f == kFramesBeforeTap + 231) rt->input().pointerUp();
    rt->step();
  }
  void draw() {
    list.build(*rt);
    canvas->draw(list, {});
  }

  FileSceneLibrary scenes;
  ComponentRegistry registry;
  HeadlessDevice device;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<SoftwareCanvas> canvas;
  DrawList list;
};

void BM_Scene4SoftwareFrame(benchmark::State& state) {
  SdlLibrary sdl;
  Scene4 scene;
  if (!scene.boot()) {
    state.SkipWithError("scene 4 or the software renderer did not start");
    return;
  }
  for (int i = 0; i < kFramesPerRun; ++i) {  // every piece of art is rasterised once before timing
    scene.step();
    scene.draw();
  }
  std::size_t frames = 0;
  const std::size_t before = countedAllocs();
  for (auto _ : state) {
    if (scene.rt->frame() >= 2 * kFramesPerRun) {
      state.PauseTiming();
      if (!scene.boot()) break;
      for (int i = 0; i < kFramesPerRun; ++i) {
        scene.step();
        scene.draw();
      }
      state.ResumeTiming();
    }
    scene.step();
    armAllocCounter(true);
    scene.draw();
    armAllocCounter(false);
    ++frames;
  }
  state.counters["allocs_per_draw"] = static_cast<double>(countedAllocs() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_Scene4SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_Scene4FirstDrawnFrame(benchmark::State& state) {
  SdlLibrary sdl;
  for (auto _ : state) {
    Scene4 scene;
    if (!scene.boot()) {
      state.SkipWithError("scene 4 or the software renderer did not start");
      break;
    }
    scene.draw();
    state.PauseTiming();
    scene.rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Scene4FirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace dtd::bench
