// Loading scene data of many objects: the time per object must stay flat as the scene grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AllComponents.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"

namespace dtd::bench {
namespace {

// Scene data of n objects as scenes are written: a camera, then groups of a parent with a sprite and a box and
// two children (a button bound to a step of the parent's group, a particle emitter), every one named apart.
std::string manyObjects(int n) {
  std::string s = R"({"objects":[{"name":"cam","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]})";
  for (int i = 0; i < n / 3; ++i) {
    const std::string id = std::to_string(i);
    s += R"(,{"name":"g)" + id + R"(","position":[)" + std::to_string(i % 40) + R"(,1,0],"components":[)" +
         R"({"type":"Sprite","art":"box","sortingOrder":)" + std::to_string(i % 50) + R"(,"size":[1,1]},)" +
         R"({"type":"BoxCollider","size":[1,1]}],"children":[)" +
         R"({"name":"b)" + id + R"(","components":[{"type":"Sprite","art":"button"},{"type":"BoxCollider"},)" +
         R"({"type":"Button","onTap":[{"object":"b)" + id + R"(","step":"NextsceneCalling","arg":1}]},)" +
         R"({"type":"NextScene"}]},)" +
         R"({"name":"p)" + id + R"(","components":[{"type":"ParticleSystem","maxParticles":16,"burst":4}]}]})";
  }
  return s + "]}";
}

// Boots a fresh runtime on a scene of state.range(0) objects; the scene data is made once, untimed.
void BM_LoadManyObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  MemorySceneLibrary scenes;
  scenes.add(1, "many.json", manyObjects(n));
  ComponentRegistry registry;
  registerAllComponents(registry);
  HeadlessDevice device;
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>(RuntimeDef{&scenes, &registry, &device, nullptr, nullptr, 1});
    int errors = 0;
    rt->log().observe([&errors](Channel c, std::string_view) { errors += c == Channel::Error ? 1 : 0; });
    if (!rt->boot(1) || errors != 0) {
      state.SkipWithError("the scene of many objects did not load cleanly");
      break;
    }
    rt->step();
    state.PauseTiming();
    rt.reset();  // tearing down is not loading
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// careful: the fitted complexity (BM_LoadManyObjects_BigO) is the figure to read: per_object at 40,000 must
// stay within a small factor of per_object at 2,500
BENCHMARK(BM_LoadManyObjects)->RangeMultiplier(4)->Range(2500, 40000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dtd::bench
