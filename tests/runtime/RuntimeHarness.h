#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/run/BuiltinComponents.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/QuietDevice.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/script/Script.h"

namespace dtd::test {

/// One fixture object's scene data: its name, extra fields (",\"position\":[...]") and component entries.
inline std::string objectJson(const std::string& name, const std::string& components, const std::string& extra = "") {
  return "{\"name\":\"" + name + "\"" + extra + ",\"components\":[" + components + "]}";
}

/// A fixture scene: a camera of orthographic size 5 at the origin, then the given objects.
inline std::string scene(const std::vector<std::string>& objects) {
  std::string s = "{\"objects\":[{\"name\":\"cam\",\"components\":[{\"type\":\"Camera\",\"orthographicSize\":5}]}";
  for (const auto& o : objects) s += "," + o;
  return s + "]}";
}

/// The autoplay script shipped for a build index.
inline std::string autoplayScript(int index) {
  std::ifstream in(std::string(DTD_ASSET_DIR) + "/autoplay/scene" + std::to_string(index) + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One log line as the runtime wrote it.
struct Line {
  Channel channel;
  double time;
  std::string text;
};

/// A runtime over in-memory or shipped scene data, with every log line kept (trace on), stepped a frame at a time,
/// and play scripts fed to it straight. Alone it knows the runtime's own components; `GameHarness` adds the game's,
/// `SceneHarness` every scene's, and the app's `Harness` steps through the players' frame driver.
class RuntimeHarness {
 public:
  /// Registers the components scene data may name.
  using Registration = void (*)(ComponentRegistry&);

  /// Scenes from memory (add them to `scenes` before boot), or from the shipped assets when `sceneDir` is given.
  explicit RuntimeHarness(Registration registration = registerBuiltinComponents, const std::string& sceneDir = "")
      : files(sceneDir.empty() ? nullptr : std::make_unique<FileSceneLibrary>(sceneDir)) {
    registration(registry);
  }
  virtual ~RuntimeHarness() { rt.reset(); }
  RuntimeHarness(const RuntimeHarness&) = delete;
  RuntimeHarness& operator=(const RuntimeHarness&) = delete;

  /// Boots a fresh run at index; a run made by prepare() and not booted yet is the one booted.
  Runtime& boot(int index, std::uint64_t seed = 1) {
    if (booted_ || !rt || seed != seed_) prepare(seed);
    booted_ = true;
    EXPECT_TRUE(rt->boot(index)) << "boot " << index << ": " << lastError();
    return *rt;
  }
  /// Makes a fresh run that is not booted yet, so a test can set its state first.
  Runtime& prepare(std::uint64_t seed = 1) {
    const SceneLibrary& lib = files ? static_cast<const SceneLibrary&>(*files) : scenes;
    endRun();
    AdsSdk* const sdk = makeAds();
    rt = std::make_unique<Runtime>(RuntimeDef{lib, registry, runDevice(), audio, sdk, seed});
    seed_ = seed;
    booted_ = false;
    rt->log().setTrace(true);
    rt->log().observe([this](Channel c, std::string_view text) {
      lines.push_back({c, rt->time(), std::string(text)});
    });
    runMade();
    return *rt;
  }

  /// Whether the current run has been booted.
  bool booted() const { return booted_; }

  /// One frame of the run.
  virtual void frame() { rt->step(); }
  /// Whole frames for the given seconds.
  void run(double seconds) {
    for (long long i = std::llround(seconds / Runtime::kFrameDuration); i > 0; --i) frame();
  }

  /// Plays a script to its end, its input before each frame; returns its failure, empty when it ran through.
  std::string play(const std::string& text) {
    Script script;
    std::string why;
    if (!Script::parse(text, script, why)) return why;
    rt->log().setTraceObserved(true);  // the script may wait on trace lines
    script.attach(*rt, scriptHooks());
    for (;;) {
      const Script::Status s = script.beforeFrame();
      if (s == Script::Status::Failed) return script.failure();
      if (s == Script::Status::Done) return "";
      frame();
    }
  }

  /// Time of the first line with exactly this text, or -1.
  double timeOf(const std::string& text) const {
    for (const Line& l : lines)
      if (l.text == text) return l.time;
    return -1;
  }
  /// Times of every line with exactly this text, in order.
  std::vector<double> timesOf(const std::string& text) const {
    std::vector<double> out;
    for (const Line& l : lines)
      if (l.text == text) out.push_back(l.time);
    return out;
  }
  /// Seconds from the first line `from` to the first line `to`.
  double gap(const std::string& from, const std::string& to) const { return timeOf(to) - timeOf(from); }
  /// The texts of the game channel's lines, in order.
  std::vector<std::string> gameLines() const {
    std::vector<std::string> out;
    for (const Line& l : lines)
      if (l.channel == Channel::Game) out.push_back(l.text);
    return out;
  }
  int count(const std::string& text) const {
    int n = 0;
    for (const Line& l : lines) n += l.text == text;
    return n;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const Line& l : lines)
      if (l.channel == Channel::Error) out.push_back(l.text);
    return out;
  }
  std::string lastError() const {
    const auto e = errors();
    return e.empty() ? "" : e.back();
  }
  Object& obj(const std::string& name) const { return rt->find(name); }

  MemorySceneLibrary scenes;
  std::unique_ptr<FileSceneLibrary> files;
  ComponentRegistry registry;
  AudioSink* audio = nullptr;  ///< where the runs made from now on send their sound; nullptr: silence
  std::unique_ptr<Runtime> rt;
  std::vector<Line> lines;

 protected:
  /// The device every run is built with.
  virtual DeviceServices& runDevice() { return quiet_; }
  /// The ads SDK of the run about to be made, if any.
  virtual AdsSdk* makeAds() { return nullptr; }
  /// What a script may ask of the harness; by default its input goes to the runtime and nothing else is served.
  virtual Script::Hooks scriptHooks() { return {}; }
  /// Called once a fresh run is made and its log observed.
  virtual void runMade() {}
  /// Ends the current run, if any.
  virtual void endRun() { rt.reset(); }

 private:
  QuietDevice quiet_;
  bool booted_ = false;
  std::uint64_t seed_ = 1;
};

}  // namespace dtd::test
