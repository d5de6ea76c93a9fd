#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "app/FrameDriver.h"
#include "game/flow/GameManager.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "app/Script.h"
#include "backends/ads/SimulatedAds.h"
#include "backends/headless/HeadlessDevice.h"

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

/// A stand-in ads configuration whose events land in the frame after they fall due.
inline SimulatedAdsConfig quickAds(double fullScreenSeconds) {
  SimulatedAdsConfig c;
  c.latency = 0;
  c.fullScreenSeconds = fullScreenSeconds;
  return c;
}

/// One log line as the runtime wrote it.
struct Line {
  Channel channel;
  double time;
  std::string text;
};

/// A runtime over in-memory or shipped scene data, with every log line kept (trace on), stepped the way the
/// players' frame loops step it.
class Harness {
 public:
  /// Scenes from memory (add them to `scenes` before boot).
  Harness() { registerAllComponents(registry); }
  /// Scenes from the shipped assets.
  explicit Harness(const std::string& sceneDir) : files(std::make_unique<FileSceneLibrary>(sceneDir)) {
    registerAllComponents(registry);
  }
  ~Harness() { endRun(); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  /// Every run made from now on is built with a fresh stand-in ads SDK of this configuration; call it before
  /// prepare() or boot().
  void useAds(SimulatedAdsConfig config) {
    EXPECT_FALSE(rt && !booted_) << "useAds after prepare: the prepared run has no ads SDK";
    adsConfig_ = config;
  }

  /// Boots a fresh run at index; a run made by prepare() and not booted yet is the one booted.
  Runtime& boot(int index, std::uint64_t seed = 1) {
    if (booted_ || !rt || seed != seed_) prepare(seed);
    booted_ = true;
    EXPECT_TRUE(rt->boot(index)) << "boot " << index << ": " << lastError();
    return *rt;
  }
  /// Makes a fresh run that is not booted yet, so a test can set its state first.
  Runtime& prepare(std::uint64_t seed = 1) {
    const SceneLibrary* lib = files ? static_cast<const SceneLibrary*>(files.get()) : &scenes;
    endRun();
    if (adsConfig_) ads = std::make_unique<SimulatedAds>(*adsConfig_);
    rt = std::make_unique<Runtime>(RuntimeDef{lib, &registry, &device, nullptr, ads.get(), seed});
    seed_ = seed;
    booted_ = false;
    rt->log().setTrace(true);
    rt->log().observe([this](Channel c, std::string_view text) {
      lines.push_back({c, rt->time(), std::string(text)});
    });
    if (ads) ads->attach(*rt);
    return *rt;
  }
  /// The current run's shared game state (a run is prepared if there is none).
  GameManager& game() { return GameManager::Instance(rt ? *rt : prepare()); }

  /// One pass of the players' frame loop: the ads SDK's clock moves and its due events land, then the game steps
  /// unless a full-screen ad holds it.
  void frame() { FrameDriver(*rt, ads.get(), host(), {}).tick(); }
  /// Whole frames for the given seconds.
  void run(double seconds) {
    for (long long i = std::llround(seconds / Runtime::kFrameDuration); i > 0; --i) frame();
  }

  /// The frame driver's host for this harness: the script's `network` sets the device's reachability.
  FrameDriver::Host host() {
    FrameDriver::Host h;
    h.setNetwork = [this](Reachability r) { device.network = r; };
    return h;
  }

  /// Plays a script to its end through the frame driver; returns its failure, empty when it ran through.
  std::string play(const std::string& text) {
    Script script;
    std::string why;
    if (!Script::parse(text, script, why)) return why;
    FrameDriver driver(*rt, ads.get(), host(), {});
    driver.start(std::move(script));
    driver.run();
    return driver.failure();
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
  HeadlessDevice device;
  std::unique_ptr<SimulatedAds> ads;  ///< the current run's stand-in ads SDK, if useAds() was called
  std::unique_ptr<Runtime> rt;
  std::vector<Line> lines;

 private:
  // careful: the SDK serves the runtime until it is detached, and the runtime points at the SDK until it ends
  void endRun() {
    if (ads) ads->detach();
    rt.reset();
    ads.reset();
  }

  std::optional<SimulatedAdsConfig> adsConfig_;
  bool booted_ = false;
  std::uint64_t seed_ = 1;
};

}  // namespace dtd::test
