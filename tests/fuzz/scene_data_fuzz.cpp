// Scene data as the loader reads it from a scene file, with every component a scene can name registered; data that
// loads is then booted as a scene and run for a few frames, since many values are only used once objects wake.
#include <string_view>

#include "FuzzRegistry.h"
#include "FuzzTarget.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/scene/SceneLoader.h"

namespace {

constexpr int kFrames = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  dtd::MemorySceneLibrary scenes;
  scenes.add(0, "fuzz.json", text);
  dtd::HeadlessDevice device;
  dtd::Runtime rt(dtd::RuntimeDef{scenes, fuzzRegistry(), device, nullptr, nullptr, 1});
  {
    const dtd::LoadedScene scene = dtd::buildScene(rt, fuzzRegistry(), "fuzz.json", text);
    // a failed load builds nothing, and names the file
    if (!scene.error.empty() && (!scene.objects.empty() || scene.error.rfind("fuzz.json", 0) != 0)) __builtin_trap();
    if (!scene.error.empty()) return 0;
  }
  if (!rt.boot(0)) return 0;
  for (int frame = 0; frame < kFrames; ++frame) rt.step();
  return 0;
}
