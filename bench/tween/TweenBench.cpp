// Tween engine costs: 10 000 running float tweens per frame (time per tween, allocations per
// frame), tweens started and finished every frame, and the same easing work in tweeny 3.
// Also 10 000 objects moved by transform tweens. Each checks the values its tweens wrote against
// the easing worked out here from the time that passed.
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny 3 needs it before its own headers

#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int kTweens = 10000;
constexpr float kSeconds = 10.f;       // each tween's run, looped so it never ends
constexpr double kFrame = 1.0 / 60.0;  // one frame of game time
constexpr int32_t kFrameMs = 16;
constexpr int kWarmUpFrames = 10;

std::unique_ptr<Engine> HeadlessEngine() {
  EngineOptions options;
  options.assetsRoot = VELTRANE_ASSETS_DIR;
  return std::make_unique<Engine>(std::move(options));
}

// Out-quad at raw progress `p`, as both engines define it.
double OutQuad(double p) {
  return 1.0 - (1.0 - p) * (1.0 - p);
}
// The value of a 0 -> 1 out-quad yoyo loop of kSeconds after `seconds`.
double YoyoValue(double seconds) {
  const double loops = seconds / kSeconds;
  const double loop = std::floor(loops);
  double p = loops - loop;
  if (static_cast<int64_t>(loop) % 2 == 1) p = 1.0 - p;
  return OutQuad(p);
}
// The engine's clock sums single-precision frame times.
double SecondsAfter(int64_t frames) {
  return static_cast<double>(frames) * static_cast<double>(static_cast<float>(kFrame));
}
bool AllNear(const std::vector<float>& values, double expected, double tolerance = 1e-4) {
  for (float v : values)
    if (std::fabs(v - expected) > tolerance) return false;
  return true;
}

void ReportPerTweenAndAllocations(benchmark::State& state, uint64_t allocations, int perFrame) {
  // Seconds per tween per frame, shown with an SI prefix ("30n" is 30 ns).
  state.counters["time_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * perFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// A whole engine frame with 10 000 float tweens through a getter and a setter, out-quad easing.
void BM_TweenFloats(benchmark::State& state) {
  auto engine = HeadlessEngine();
  std::vector<float> values(kTweens, 0.f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, kSeconds)
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }
  engine->StepFrames(kWarmUpFrames, kFrame);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    engine->StepFrames(1, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTweenAndAllocations(state, allocations.Count(), kTweens);
  if (!AllNear(values, YoyoValue(SecondsAfter(kWarmUpFrames + state.iterations()))))
    state.SkipWithError("a tween's value is not the eased value of the time that passed");
}
BENCHMARK(BM_TweenFloats)->Unit(benchmark::kMicrosecond);

// A whole engine frame with 10 000 objects each moved along x by its own tween (bound to the
// transform, so every frame also checks that the object still lives).
void BM_TweenTransformMoves(benchmark::State& state) {
  auto engine = HeadlessEngine();
  std::vector<Transform*> moved;
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = GameObject::Create("Moved")->transform();
    tween::LocalMoveX(t, 1.f, kSeconds).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    moved.push_back(&t);
  }
  engine->StepFrames(kWarmUpFrames, kFrame);
  bench::AllocationScope allocations;
  for (auto _ : state) engine->StepFrames(1, kFrame);
  ReportPerTweenAndAllocations(state, allocations.Count(), kTweens);
  std::vector<float> xs;
  for (const Transform* t : moved) xs.push_back(t->localPosition().x);
  if (!AllNear(xs, YoyoValue(SecondsAfter(kWarmUpFrames + state.iterations()))))
    state.SkipWithError("an object is not where its tween's easing puts it");
}
BENCHMARK(BM_TweenTransformMoves)->Unit(benchmark::kMicrosecond);

// Every frame starts 100 short tweens and as many finish: the pool recycles their records.
void BM_TweenStartAndFinish(benchmark::State& state) {
  constexpr int kPerFrame = 100;
  constexpr float kShort = 0.1f;  // six frames
  auto engine = HeadlessEngine();
  std::vector<float> values(kPerFrame, 0.f);
  int64_t completed = 0;
  auto startBatch = [&] {
    for (int i = 0; i < kPerFrame; ++i) {
      float* v = &values[i];
      tween::Number(0.f, 1.f, kShort, [v](float x) { *v = x; }).OnComplete([v, &completed] {
        *v = 0.f;
        ++completed;
      });
    }
  };
  for (int f = 0; f < kWarmUpFrames; ++f) {
    startBatch();
    engine->StepFrames(1, kFrame);
  }
  bench::AllocationScope allocations;
  const int64_t completedBefore = completed;
  for (auto _ : state) {
    startBatch();
    engine->StepFrames(1, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTweenAndAllocations(state, allocations.Count(), kPerFrame);
  // Each frame's batch ends six frames later: all but the last few batches have completed.
  if (completed - completedBefore < (static_cast<int64_t>(state.iterations()) - 7) * kPerFrame)
    state.SkipWithError("the short tweens did not all complete");
}
BENCHMARK(BM_TweenStartAndFinish)->Unit(benchmark::kMicrosecond);

// The same 10 000 out-quad float tweens stepped by 16 ms in tweeny 3, restarted at their end.
void BM_TweenyFloats(benchmark::State& state) {
  using Tweeny = tweeny::tween<float>;
  std::vector<Tweeny> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    tweens.push_back(tweeny::from(0.f)
                         .to(1.f)
                         .during(static_cast<uint32_t>(kSeconds * 1000))
                         .via(tweeny::easing::quadraticOut));
  std::vector<float> values(kTweens, 0.f);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      Tweeny& t = tweens[i];
      values[i] = t.step(kFrameMs);
      if (t.progress() >= 1.f) t.seek(0);
    }
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTweenAndAllocations(state, allocations.Count(), kTweens);
  // Restarted at its end: 625 steps of 16 ms make a run, whose last value is the end value.
  const int64_t steps = static_cast<int64_t>(state.iterations());
  const int64_t runs = static_cast<int64_t>(kSeconds * 1000) / kFrameMs;
  const int64_t into = steps % runs;
  const double expected =
      into == 0 ? 1.0 : OutQuad(static_cast<double>(into * kFrameMs) / (kSeconds * 1000));
  // tweeny keeps its time in whole milliseconds and eases in floats: a looser match.
  if (!AllNear(values, expected, 1e-3))
    state.SkipWithError("a tweeny value is not the eased value");
}
BENCHMARK(BM_TweenyFloats)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
