// A play script as the player reads it from a script file; a script that parses is then played for a bounded number
// of frames over a small scene, through the same input path a finger takes.
#include <string>
#include <string_view>

#include "FuzzRegistry.h"
#include "FuzzTarget.h"
#include "runtime/script/Script.h"
#include "backends/headless/HeadlessDevice.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"

namespace {

constexpr int kMaxFrames = 600;

// A camera, a button to tap and an object with a child to drag and probe.
constexpr std::string_view kScene = R"({"objects":[
  {"name":"cam","components":[{"type":"Camera","orthographicSize":5}]},
  {"name":"a","position":[1,1,0],"components":[{"type":"Sprite"},{"type":"BoxCollider"},{"type":"Button"}],
   "children":[{"name":"a b","position":[0.5,0,0]}]},
  {"name":"b","position":[-2,-1,0],"components":[{"type":"BoxCollider"}]}
]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dtd::Script script;
  std::string error;
  if (!dtd::Script::parse(text, script, error)) {
    // a refused script says which line
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  dtd::MemorySceneLibrary scenes;
  scenes.add(0, "fuzz.json", std::string(kScene));
  dtd::HeadlessDevice device;
  dtd::Runtime rt(dtd::RuntimeDef{scenes, fuzzRegistry(), device, nullptr, nullptr, 1});
  // careful: the fixture must boot, or every script would only be parsed
  if (!rt.boot(0)) __builtin_trap();
  dtd::Script::Hooks hooks;
  hooks.setNetwork = [&device](dtd::Reachability r) { device.network = r; };
  script.attach(rt, std::move(hooks));
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const dtd::Script::Status status = script.beforeFrame();
    if (status != dtd::Script::Status::Running) {
      // a failed command says which line
      if (status == dtd::Script::Status::Failed && script.failure().rfind("line ", 0) != 0) __builtin_trap();
      break;
    }
    rt.step();
  }
  return 0;
}
