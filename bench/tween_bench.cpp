// 10,000 ping-pong move tweens stepped one frame at a time: our tween system beside tweeny, on the same objects.
#include <benchmark/benchmark.h>

#include <cstdint>  // before tweeny: its headers use the fixed-width types without including it
#include <tweeny/tweeny.h>

#include <string>
#include <vector>

#include "runtime/ComponentRegistry.h"
#include "runtime/Object.h"
#include "runtime/Runtime.h"
#include "runtime/SceneLibrary.h"
#include "backends/headless/HeadlessDevice.h"

namespace dtd::bench {
namespace {

constexpr int kTweens = 10000;
constexpr float kLegSeconds = 1;
constexpr EaseKind kEase = EaseKind::easeInOutQuad;
// tweeny works in whole time units per leg and truncates to them, so milliseconds keep its positions smooth.
constexpr std::uint16_t kLegMillis = 1000;

Vec3 startOf(int i) { return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0}; }
Vec3 endOf(int i) { return {startOf(i).x + 5, startOf(i).y + 3, 0}; }

/// An empty runtime holding the objects both tween libraries move.
struct Field {
  MemorySceneLibrary scenes;
  ComponentRegistry registry;
  HeadlessDevice device;
  Runtime rt{{&scenes, &registry, &device, nullptr, nullptr, 1}};
  std::vector<Object*> objects;

  Field() {
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      Object& o = rt.create(std::to_string(i));
      o.setWorldPosition(startOf(i));
      objects.push_back(&o);
    }
  }
};

void BM_TweenSystem(benchmark::State& state) {
  Field f;
  TweenArgs a;
  a.hasPosition = true;
  a.time = kLegSeconds;
  a.ease = kEase;
  a.loop = LoopKind::pingPong;
  for (int i = 0; i < kTweens; ++i) {
    a.position = endOf(i);
    f.rt.tweens().request(*f.objects[i], a);
  }
  f.rt.step();  // requests begin no earlier than the next frame, so one frame begins them all
  for (auto _ : state) f.rt.tweens().advance(Runtime::kFrameDuration);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenSystem)->Unit(benchmark::kMicrosecond);

// Fair comparison: same ease, leg length, frame step, start and end points, and both write every frame
// through setWorldPosition. tweeny only clamps at its ends, so we turn it round there with its own
// backward()/forward(), which gives the same back-and-forth as our pingPong.
void BM_Tweeny(benchmark::State& state) {
  Field f;
  using Tweeny = tweeny::tween<float, float, float>;
  std::vector<Tweeny> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const Vec3 s = startOf(i), e = endOf(i);
    tweens.push_back(tweeny::from(s.x, s.y, s.z).to(e.x, e.y, e.z).during(kLegMillis).via(tweeny::easing::quadraticInOut));
  }
  const float perFrame = static_cast<float>(Runtime::kFrameDuration) / kLegSeconds;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      Tweeny& t = tweens[i];
      const auto& v = t.step(static_cast<float>(t.direction()) * perFrame, true);
      if (t.progress() >= 1) t.backward();
      else if (t.progress() <= 0) t.forward();
      f.objects[i]->setWorldPosition({v[0], v[1], v[2]});
    }
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dtd::bench
