// Scene 4 in mid-play: the cost of a whole frame and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "app/AllComponents.h"
#include "runtime/Camera.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "backends/headless/HeadlessDevice.h"

namespace dtd::bench {
namespace {

// The camera's ride after the first sauce lasts 120 frames; timing stays well inside it.
constexpr int kFramesPerRide = 100;
constexpr int kMaxSetupFrames = 600;
// The first pizza reaches the sauce station and the handle takes taps after about a second.
constexpr int kFramesBeforeTap = 90;

/// Scene 4 built as the game builds it, replayable into mid-play.
class Scene4 {
 public:
  Scene4() : scenes_(std::string(DTD_ASSET_DIR) + "/scenes") { registerAllComponents(registry_); }

  /// Boots scene 4 afresh, taps the sauce handle and steps until the belt and camera ride begins.
  bool playToMidPlay() {
    rt_ = std::make_unique<Runtime>(RuntimeDef{&scenes_, &registry_, &device_, nullptr, nullptr, 1});
    Runtime& rt = *rt_;
    if (!rt.boot(4)) return false;
    for (int i = 0; i < kFramesBeforeTap; ++i) rt.step();
    const Camera* cam = rt.mainCamera();
    Object* handle = rt.tryFind("hu1");
    if (!cam || !handle) return false;
    rt.input().pointerDown(cam->worldToScreen(handle->worldPosition()));
    rt.step();
    rt.input().pointerUp();
    rt.step();
    for (int i = 0; i < kMaxSetupFrames; ++i) {
      if (riding()) return true;
      rt.step();
    }
    return false;
  }
  /// Whether the camera is still following the pizza along the belt.
  bool riding() const {
    const Object* camera = rt_->tryFind("SceneCamera");
    for (const Tween& tw : rt_->tweens().all())
      if (tw.target == camera && tw.begun && !tw.dead) return true;
    return false;
  }
  Runtime& rt() { return *rt_; }

 private:
  FileSceneLibrary scenes_;
  ComponentRegistry registry_;
  HeadlessDevice device_;
  std::unique_ptr<Runtime> rt_;
};

void BM_Scene4Frame(benchmark::State& state) {
  Scene4 scene;
  if (!scene.playToMidPlay()) {
    state.SkipWithError("scene 4 did not reach mid-play");
    return;
  }
  const std::size_t allocsBefore = countedAllocs();
  int left = kFramesPerRide;
  armAllocCounter(true);
  for (auto _ : state) {
    if (left-- == 0) {
      // The ride ends soon after; replay into it untimed and uncounted.
      armAllocCounter(false);
      state.PauseTiming();
      if (!scene.riding() || !scene.playToMidPlay()) {
        state.SkipWithError("scene 4 left mid-play while timed");
        break;
      }
      left = kFramesPerRide - 1;
      state.ResumeTiming();
      armAllocCounter(true);
    }
    scene.rt().step();
  }
  armAllocCounter(false);
  state.counters["allocs_per_frame"] =
      static_cast<double>(countedAllocs() - allocsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Scene4Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dtd::bench
