// Loading scene data of many objects: the time per object must stay flat as the scene grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "scenes/AllComponents.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"

namespace dtd::bench {
namespace {

// Scene data of n objects as scenes are written: a camera, then groups of a parent with a sprite and a box (a tenth
// of them triggers) and two children (a button bound to a step on itself, a particle emitter), every one named
// apart. The groups stand on a grid, apart, so that the frame after the load finds no contacts.
std::string manyObjects(int n) {
  std::string s = R"({"objects":[{"name":"cam","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]})";
  for (int i = 0; i < n / 3; ++i) {
    const std::string id = std::to_string(i);
    s += R"(,{"name":"g)" + id + R"(","position":[)" + std::to_string(i % 200) + "," + std::to_string(i / 200) +
         R"(,0],"components":[{"type":"Sprite","art":"box","sortingOrder":)" + std::to_string(i % 50) +
         R"(,"size":[0.5,0.5]},{"type":"BoxCollider","size":[0.5,0.5],"trigger":)" + (i % 10 == 0 ? "true" : "false") +
         R"(}],"children":[{"name":"b)" + id +
         R"(","components":[{"type":"Sprite","art":"button","size":[0.2,0.2]},{"type":"BoxCollider","size":[0.2,0.2]},)" +
         R"({"type":"Button","onTap":[{"object":"b)" + id + R"(","step":"NextsceneCalling","arg":1}]},)" +
         R"({"type":"NextScene"}]},{"name":"p)" + id +
         R"(","components":[{"type":"ParticleSystem","maxParticles":16,"burst":4}]}]})";
  }
  return s + "]}";
}

// A scene of many objects ready to load, and what loading it needs.
class ManyObjects {
 public:
  explicit ManyObjects(int n) : n_(n) {
    scenes_.add(1, "many.json", manyObjects(n));
    registerAllComponents(registry_);
  }
  int size() const { return n_; }
  /// Boots a fresh runtime on the scene and runs its first frame; the seconds it took, or -1 when the load was
  /// not clean. Tearing the runtime down is not timed.
  double load() {
    auto rt = std::make_unique<Runtime>(RuntimeDef{scenes_, registry_, device_, nullptr, nullptr, 1});
    int errors = 0;
    rt->log().observe([&errors](Channel c, std::string_view) { errors += c == Channel::Error ? 1 : 0; });
    const auto begin = std::chrono::steady_clock::now();
    const bool booted = rt->boot(1);
    rt->step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    return booted && errors == 0 ? took.count() : -1;
  }

 private:
  int n_;
  MemorySceneLibrary scenes_;
  ComponentRegistry registry_;
  HeadlessDevice device_;
};

void BM_LoadManyObjects(benchmark::State& state) {
  ManyObjects scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const double seconds = scene.load();
    if (seconds < 0) {
      state.SkipWithError("the scene of many objects did not load cleanly");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetComplexityN(scene.size());
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * scene.size(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadManyObjects)->Arg(2500)->Arg(10000)->Arg(40000)->UseManualTime()->Complexity()->Unit(
    benchmark::kMillisecond);

// The time per object at 40,000 objects over the time per object at 2,500: about 1 while loading grows linearly
// (16 if it grew with the square). Each iteration loads both, so that both see the same machine.
void BM_LoadGrowth(benchmark::State& state) {
  ManyObjects small(2500), large(40000);
  double smallSeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    const double s = small.load(), l = large.load();
    if (s < 0 || l < 0) {
      state.SkipWithError("a scene of many objects did not load cleanly");
      break;
    }
    smallSeconds += s;
    largeSeconds += l;
    state.SetIterationTime(s + l);
  }
  if (smallSeconds > 0)
    state.counters["per_object_ratio"] = (largeSeconds / large.size()) / (smallSeconds / small.size());
}
BENCHMARK(BM_LoadGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dtd::bench
