// Ambient effects at scale: a thousand swinging, bobbing and turning objects, and a hundred glow
// sweeps with their rest calls (time per effect, allocations per frame; the goal is zero).
#include "core_engine/BenchEngine.h"
#include "effects/RotateAnimation.h"
#include "effects/SimpleRotator.h"
#include "effects/SineMoveAnimation.h"
#include "effects/SpriteGlow.h"
#include "platform/object/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::GameObject;

void BM_AmbientAnimators(benchmark::State& state) {
  constexpr int kObjects = 1000;
  auto e = bench::MakeEngine();
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = GameObject::Create("Ambient");
    auto* swing = go->AddComponent<RotateAnimation>();
    swing->offset = static_cast<float>(i) * 0.01f;
    swing->to = {0, 0, 45};
    auto* bob = go->AddComponent<SineMoveAnimation>();
    bob->endPos = {0, 1, 0};
    go->AddComponent<SimpleRotator>()->rotationSpeed = {0, 30, 0};
  }
  bench::RunFrames(state, *e, kObjects * 3);
}
BENCHMARK(BM_AmbientAnimators)->Unit(benchmark::kMicrosecond);

// Frames of 0.1 s so sweeps finish and restart often while timed.
void BM_GlowSweeps(benchmark::State& state) {
  constexpr int kGlows = 100;
  auto e = bench::MakeEngine();
  for (int i = 0; i < kGlows; ++i) {
    GameObject* start = GameObject::Create("Start");
    GameObject* fin = GameObject::Create("Fin");
    fin->transform().SetPosition({5, 0, 0});
    GameObject* glow = GameObject::Create("Glow");
    GameObject* shape = GameObject::Create("Shape");
    shape->SetActive(false);
    auto* sweep = shape->AddComponent<SpriteGlow>();
    sweep->Glow = &glow->transform();
    sweep->StartPos = &start->transform();
    sweep->FinPos = &fin->transform();
    shape->SetActive(true);
    e->StepFrames(1, 0.1 / kGlows * 4.2);  // spread the cycles
  }
  e->StepFrames(100, 0.1);  // every sweep through a full cycle, pools at their steady size
  bench::AllocationScope allocations;
  for (auto _ : state) e->StepFrames(1, 0.1);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.counters["time_per_glow"] = benchmark::Counter(
      kGlows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GlowSweeps)->Unit(benchmark::kMicrosecond);

}  // namespace
