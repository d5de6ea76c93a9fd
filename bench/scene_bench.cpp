// Scene 4 in mid-play, and synthetic scenes of many sprites: the cost of a whole frame and the heap allocations it
// makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "scenes/AllComponents.h"
#include "runtime/components/BoxCollider.h"
#include "runtime/components/Camera.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/draw/DrawList.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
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
    rt_ = std::make_unique<Runtime>(RuntimeDef{scenes_, registry_, device_, nullptr, nullptr, 1});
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

// --- synthetic scenes ---

constexpr int kRows = 10;
constexpr int kLookupsPerFrame = 30;

// Looks its objects up by name at every use, as a controller's steps do, and nudges each one it finds, so that
// contacts begin and end all the time.
struct Nudger final : Component {
  static constexpr std::string_view kType = "Nudger";
  std::string_view typeName() const override { return kType; }
  void start() override {
    for (int i = 0; i < count; ++i) names.push_back("p" + std::to_string(i));
  }
  void update() override {
    const float dx = runtime().frame() % 2 == 0 ? 0.15f : -0.15f;
    for (int k = 0; k < kLookupsPerFrame; ++k) {
      Object& o = runtime().find(names[static_cast<std::size_t>((next + k * 37) % count)]);
      Vec3 p = o.localPosition();
      p.x += dx;
      o.setLocalPosition(p);
    }
    next = (next + 1) % count;
  }
  int count = 0;
  int next = 0;
  std::vector<std::string> names;
};

// Scene data of n sprites with colliders ("p0", "p1", ...) in rows of a strip, each box over its neighbours', a
// tenth of them triggers, a camera that sees them all and the controller that looks them up.
std::string syntheticScene(int n) {
  const int columns = (n + kRows - 1) / kRows;
  const float width = static_cast<float>(columns);
  std::string s = R"({"objects":[{"name":"cam","position":[)" + std::to_string(width / 2) +
                  R"(,4.5,-10],"components":[{"type":"Camera","orthographicSize":)" + std::to_string(width * 9 / 32 + 6) +
                  R"(}]},{"name":"controller","components":[{"type":"Nudger","count":)" + std::to_string(n) + "}]}";
  for (int i = 0; i < n; ++i) {
    const int column = i / kRows, row = i % kRows;
    const bool trigger = (column + row) % 10 == 0;
    s += R"(,{"name":"p)" + std::to_string(i) + R"(","position":[)" + std::to_string(column) + "," + std::to_string(row) +
         R"(,0],"components":[{"type":"Sprite","art":"box","sortingOrder":)" + std::to_string(row) +
         R"(},{"type":"BoxCollider","size":[1.2,1.2],"trigger":)" + (trigger ? "true" : "false") + "}]}";
  }
  return s + "]}";
}

// A synthetic scene of n objects, booted and stepped past its first frames.
class Synthetic {
 public:
  explicit Synthetic(int n) {
    registry_.add<Nudger>().field("count", &Nudger::count);
    registerAllComponents(registry_);
    scenes_.add(1, "synthetic.json", syntheticScene(n));
    rt_ = std::make_unique<Runtime>(RuntimeDef{scenes_, registry_, device_, nullptr, nullptr, 1});
    rt_->log().observe([this](Channel c, std::string_view) { errors_ += c == Channel::Error ? 1 : 0; });
    booted_ = rt_->boot(1);
    for (int i = 0; booted_ && i < 4; ++i) rt_->step();
  }
  /// Whether it booted and nothing has gone wrong since.
  bool booted() const { return booted_ && errors_ == 0; }
  Runtime& rt() { return *rt_; }

 private:
  MemorySceneLibrary scenes_;
  ComponentRegistry registry_;
  HeadlessDevice device_;
  std::unique_ptr<Runtime> rt_;
  bool booted_ = false;
  int errors_ = 0;
};

void BM_SyntheticFrame(benchmark::State& state) {
  Synthetic scene(static_cast<int>(state.range(0)));
  if (!scene.booted()) {
    state.SkipWithError("the synthetic scene did not boot");
    return;
  }
  const std::size_t allocsBefore = countedAllocs();
  armAllocCounter(true);
  for (auto _ : state) scene.rt().step();
  armAllocCounter(false);
  state.counters["allocs_per_frame"] =
      static_cast<double>(countedAllocs() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyntheticFrame)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_SyntheticDrawList(benchmark::State& state) {
  Synthetic scene(static_cast<int>(state.range(0)));
  if (!scene.booted()) {
    state.SkipWithError("the synthetic scene did not boot");
    return;
  }
  DrawList list;
  list.build(scene.rt());  // the first build may grow the list past its reserve
  const std::size_t allocsBefore = countedAllocs();
  armAllocCounter(true);
  for (auto _ : state) {
    list.build(scene.rt());
    benchmark::DoNotOptimize(list);
  }
  armAllocCounter(false);
  state.counters["allocs_per_build"] =
      static_cast<double>(countedAllocs() - allocsBefore) / static_cast<double>(state.iterations());
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyntheticDrawList)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dtd::bench
