// Drawing scene 4 with SDL's software renderer at 1280x720: one frame; how often art is rasterised while it plays
// (scale tweens) and the slowest draw that rasterised; and the time from nothing to the first drawn frame (scenes
// read, runtime booted, renderer made, every piece of art rasterised, or read from the disk cache).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "scenes/AllComponents.h"
#include "runtime/components/Camera.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/draw/DrawList.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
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
  bool boot(const std::string& artDiskCache = {}) {
    rt = std::make_unique<Runtime>(RuntimeDef{scenes, registry, device, nullptr, nullptr, 1});
    if (!rt->boot(4)) return false;
    canvas = std::make_unique<SoftwareCanvas>(DTD_ASSET_DIR, rt->log(), artDiskCache);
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
  const SdlArtCache& arts() const { return canvas->drawer()->arts(); }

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

// The stretch played once, drawn every frame: rasterisations after the first frame, all of them and those of the art
// rasterised most (a scale-tweened sprite); the slowest draw that rasterised, beside the median draw.
void BM_Scene4RastersWhilePlaying(benchmark::State& state) {
  SdlLibrary sdl;
  for (auto _ : state) {
    Scene4 scene;
    if (!scene.boot()) {
      state.SkipWithError("scene 4 or the software renderer did not start");
      break;
    }
    scene.draw();
    const long long first = scene.arts().rasterised();
    std::map<std::string, long long, std::less<>> before;
    for (const std::string_view id : scene.arts().ids()) before[std::string(id)] = scene.arts().rasterised(id);
    std::vector<double> draws;
    double worstRasterising = 0;
    for (int i = 0; i < kFramesPerRun; ++i) {
      scene.step();
      const long long made = scene.arts().rasterised();
      const auto t0 = std::chrono::steady_clock::now();
      scene.draw();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      draws.push_back(ms);
      if (scene.arts().rasterised() != made) worstRasterising = std::max(worstRasterising, ms);
    }
    std::nth_element(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(draws.size() / 2), draws.end());
    long long most = 0;
    int again = 0;
    std::string which;
    for (const std::string_view id : scene.arts().ids()) {
      const auto it = before.find(id);
      const long long made = scene.arts().rasterised(id) - (it == before.end() ? 0 : it->second);
      again += made > 0 && it != before.end();
      if (made > most) {
        most = made;
        which = std::string(id);
      }
    }
    state.counters["first_frame_rasters"] = static_cast<double>(first);
    state.counters["rasters_in_play"] = static_cast<double>(scene.arts().rasterised() - first);
    state.counters["arts_rasterised_again"] = again;
    state.counters["most_rasters_one_art"] = static_cast<double>(most);
    state.counters["median_draw_ms"] = draws[draws.size() / 2];
    state.counters["worst_rasterising_draw_ms"] = worstRasterising;
    state.SetLabel("most: " + which);
  }
}
BENCHMARK(BM_Scene4RastersWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    state.counters["rasters"] = static_cast<double>(scene.arts().rasterised());
    scene.rt.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Scene4FirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with the disk cache filled by an earlier start: no art is rasterised.
void BM_Scene4FirstDrawnFrameFromDisk(benchmark::State& state) {
  SdlLibrary sdl;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/dtd-bench-rasters";
  std::filesystem::remove_all(folder);
  {
    Scene4 earlier;
    if (!earlier.boot(folder)) {
      state.SkipWithError("scene 4 or the software renderer did not start");
      return;
    }
    earlier.draw();
  }
  for (auto _ : state) {
    Scene4 scene;
    if (!scene.boot(folder)) {
      state.SkipWithError("scene 4 or the software renderer did not start");
      break;
    }
    scene.draw();
    state.PauseTiming();
    state.counters["rasters"] = static_cast<double>(scene.arts().rasterised());
    state.counters["read_from_disk"] = static_cast<double>(scene.arts().readFromDisk());
    scene.rt.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Scene4FirstDrawnFrameFromDisk)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace dtd::bench
