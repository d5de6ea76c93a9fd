#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/AllComponents.h"
#include "app/Harness.h"
#include "app/FrameDriver.h"
#include "backends/headless/HeadlessDevice.h"
#include "game/flow/BuildIndex.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime counts what their allocator holds; g++ ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace dtd::test {
namespace {

// Bytes the program holds on the heap right now. The sanitizers replace the allocator, so under them their own
// count is the honest one.
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  // the browser build's C library has only the older call
  const struct mallinfo m = mallinfo();
  return static_cast<std::size_t>(m.uordblks) + static_cast<std::size_t>(m.hblkhd);
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// Play-throughs for one soak; DTD_SOAK_PASSES raises it (scripts/soak runs 200).
int soakPasses() {
  const char* text = std::getenv("DTD_SOAK_PASSES");
  return text && *text ? std::atoi(text) : 4;
}

// The end screen's script with Replay tapped instead of Home, so that the run goes round again from scene 1.
std::string replayingEndScreen() {
  std::string text = autoplayScript(9);
  const std::string home = "tap home1\n";
  const std::size_t at = text.find(home);
  if (at == std::string::npos) return {};
  text.erase(at);
  return text + "tap replay\n";
}

// The whole game round and round in one run, as the headless player plays it, with nothing of the run's log kept.
TEST(Soak, ReplayedPlayThroughsHoldTheLiveHeapSteady) {
  const int passes = soakPasses();
  const std::string endScreen = replayingEndScreen();
  ASSERT_FALSE(endScreen.empty()) << "the end screen's script no longer taps home1";

  FileSceneLibrary scenes(DTD_ASSET_DIR "/scenes");
  ComponentRegistry registry;
  registerAllComponents(registry);
  HeadlessDevice device;
  SimulatedAds ads{SimulatedAdsConfig{}};
  Runtime rt(RuntimeDef{scenes, registry, device, nullptr, &ads, 1});
  ads.attach(rt);
  int errors = 0;
  std::string firstError;
  rt.log().observe([&](Channel c, std::string_view text) {
    if (c != Channel::Error) return;
    if (errors++ == 0) firstError = text;
  });
  ASSERT_TRUE(rt.boot(build::kMainMenu));

  FrameDriver::Setup setup;
  setup.autoplay = [&](int index, std::string& file, std::string& text, std::string&) {
    file = std::string(DTD_ASSET_DIR) + "/autoplay/scene" + std::to_string(index) + ".txt";
    if (index == 9) {
      text = endScreen;
      return true;
    }
    if (!std::filesystem::exists(file)) return false;
    text = autoplayScript(index);
    return true;
  };
  FrameDriver::Host host;
  host.setNetwork = [&](Reachability r) { device.network = r; };
  FrameDriver driver(rt, &ads, host, setup);

  // careful: sampled right after scene 1 has loaded, the same point of every pass; the first load of scene 1
  // begins the first pass
  std::vector<std::size_t> heap;
  heap.reserve(static_cast<std::size_t>(passes));  // the samples must not be counted in what they measure
  int scene1Loads = 0;
  long long loadsSeen = rt.loads();
  const auto began = std::chrono::steady_clock::now();
  while (static_cast<int>(heap.size()) < passes) {
    ASSERT_EQ(driver.tick(), FrameDriver::Progress::Running) << "pass " << heap.size() + 1 << ": " << driver.failure();
    if (rt.loads() == loadsSeen) continue;
    loadsSeen = rt.loads();
    if (rt.buildIndex() != 1 || ++scene1Loads == 1) continue;
    ASSERT_EQ(errors, 0) << "pass " << heap.size() + 1 << ": " << firstError;
    // The headless device keeps a record of every link it was asked to open, for tests to read; this one reads it
    // and empties it, so that the record is not counted as the game's heap.
    ASSERT_EQ(device.links.size(), 1u) << "pass " << heap.size() + 1 << ": the end screen's Rate, once";
    device.links.clear();
    device.links.shrink_to_fit();
    heap.push_back(liveHeapBytes());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ads.detach();

  for (std::size_t i = 0; i < heap.size(); ++i) std::printf("soak pass %zu live heap %zu bytes\n", i + 1, heap[i]);
  ASSERT_GE(heap.size(), 3u) << "a baseline needs two passes and a third to compare";
  const std::size_t base = heap[1];
  const auto [lo, hi] = std::minmax_element(heap.begin() + 1, heap.end());
  const auto percent = [base](std::size_t bytes) {
    return 100.0 * (static_cast<double>(bytes) - static_cast<double>(base)) / static_cast<double>(base);
  };
  std::printf("soak %d passes in %.1f s; after pass 2 %zu bytes, passes 2-%d min %zu max %zu (%+.3f%% .. %+.3f%%)\n",
              passes, seconds, base, passes, *lo, *hi, percent(*lo), percent(*hi));
  for (std::size_t i = 2; i < heap.size(); ++i) {
    EXPECT_LE(static_cast<double>(heap[i]), 1.01 * static_cast<double>(base)) << "pass " << i + 1;
    EXPECT_GE(static_cast<double>(heap[i]), 0.99 * static_cast<double>(base)) << "pass " << i + 1;
  }
}

}  // namespace
}  // namespace dtd::test
