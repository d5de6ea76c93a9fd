// 1,000 to 100,000 ping-pong move tweens stepped one frame at a time: our tween system beside tweeny and beside
// plain loops over flat arrays doing the same arithmetic, one writing the same kind of objects, one writing an array.
#include <benchmark/benchmark.h>

#include <cstdint>  // before tweeny: its headers use the fixed-width types without including it
#include <tweeny/tweeny.h>

#include <string>
#include <vector>

#include "AllocCounter.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/base/TimeEpsilon.h"
#include "backends/headless/HeadlessDevice.h"

namespace dtd::bench {
namespace {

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
  Runtime rt{{scenes, registry, device, nullptr, nullptr, 1}};
  std::vector<Object*> objects;

  explicit Field(int count) {
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      Object& o = rt.create(std::to_string(i));
      o.setWorldPosition(startOf(i));
      objects.push_back(&o);
    }
  }
};

void BM_TweenSystem(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field f(count);
  TweenArgs a;
  a.hasPosition = true;
  a.time = kLegSeconds;
  a.ease = kEase;
  a.loop = LoopKind::pingPong;
  for (int i = 0; i < count; ++i) {
    a.position = endOf(i);
    f.rt.tweens().request(*f.objects[i], a);
  }
  f.rt.step();  // requests begin no earlier than the next frame, so one frame begins them all
  const std::size_t allocsBefore = countedAllocs();
  armAllocCounter(true);
  for (auto _ : state) f.rt.tweens().advance(Runtime::kFrameDuration);
  armAllocCounter(false);
  state.counters["allocs_per_frame"] =
      static_cast<double>(countedAllocs() - allocsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenSystem)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(10000)->Arg(100000);

// Fair comparison: same ease, leg length, frame step, start and end points, and both write every frame
// through setWorldPosition. tweeny only clamps at its ends, so we turn it round there with its own
// backward()/forward(), which gives the same back-and-forth as our pingPong.
void BM_Tweeny(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field f(count);
  using Tweeny = tweeny::tween<float, float, float>;
  std::vector<Tweeny> tweens;
  tweens.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vec3 s = startOf(i), e = endOf(i);
    tweens.push_back(tweeny::from(s.x, s.y, s.z).to(e.x, e.y, e.z).during(kLegMillis).via(tweeny::easing::quadraticInOut));
  }
  const float perFrame = static_cast<float>(Runtime::kFrameDuration) / kLegSeconds;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      Tweeny& t = tweens[i];
      const auto& v = t.step(static_cast<float>(t.direction()) * perFrame, true);
      if (t.progress() >= 1) t.backward();
      else if (t.progress() <= 0) t.forward();
      f.objects[i]->setWorldPosition({v[0], v[1], v[2]});
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(10000)->Arg(100000);

/// The tweens' data as structure-of-arrays, with nothing else a tween system does.
struct FlatTweens {
  std::vector<float> fromX, fromY, fromZ, toX, toY, toZ;
  std::vector<double> elapsed, duration;
  std::vector<unsigned char> backwards;
  std::vector<EaseCurve> curve;

  explicit FlatTweens(std::size_t count)
      : fromX(count), fromY(count), fromZ(count), toX(count), toY(count), toZ(count), elapsed(count, 0),
        duration(count, kLegSeconds), backwards(count, 0), curve(count, easeCurve(kEase)) {
    for (std::size_t i = 0; i < count; ++i) {
      const Vec3 s = startOf(static_cast<int>(i)), e = endOf(static_cast<int>(i));
      fromX[i] = s.x, fromY[i] = s.y, fromZ[i] = s.z;
      toX[i] = e.x, toY[i] = e.y, toZ[i] = e.z;
    }
  }

  /// Tween i's position after one more frame: ease through its curve, blend, turn round at the ends.
  Vec3 step(std::size_t i) {
    elapsed[i] += Runtime::kFrameDuration;
    float fr;
    if (elapsed[i] < duration[i] - kTimeEpsilon) {
      const double t = elapsed[i] / duration[i];
      fr = curve[i](static_cast<float>(backwards[i] ? 1 - t : t));
    } else {
      fr = backwards[i] ? 0.0f : 1.0f;
      elapsed[i] = 0;
      backwards[i] = !backwards[i];
    }
    return {fromX[i] + (toX[i] - fromX[i]) * fr, fromY[i] + (toY[i] - fromY[i]) * fr,
            fromZ[i] + (toZ[i] - fromZ[i]) * fr};
  }
};

// The same work written to the same objects through setWorldPosition, each object reached through its pointer.
void BM_TweenFlatArrays(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Field f(static_cast<int>(count));
  FlatTweens tweens(count);
  for (auto _ : state)
    for (std::size_t i = 0; i < count; ++i) f.objects[i]->setWorldPosition(tweens.step(i));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFlatArrays)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(10000)->Arg(100000);

// The floor: the same arithmetic written to a flat array of positions, no objects at all.
void BM_TweenFlatArraysToArray(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  FlatTweens tweens(count);
  std::vector<Vec3> positions(count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) positions[i] = tweens.step(i);
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFlatArraysToArray)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace dtd::bench
