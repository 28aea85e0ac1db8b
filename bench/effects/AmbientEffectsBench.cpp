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
  GameObject* first = nullptr;
  for (int i = 0; i < kObjects; ++i) {
    GameObject* go = GameObject::Create("Ambient");
    // The first object alone is the probe for the check after the run.
    if (!first) first = go;
    auto* swing = go->AddComponent<RotateAnimation>();
    // Offsets run from 0 to 9.99, so no two objects share one.
    swing->offset = static_cast<float>(i) * 0.01f;
    swing->to = {0, 0, 45};
    auto* bob = go->AddComponent<SineMoveAnimation>();
    bob->endPos = {0, 1, 0};
    go->AddComponent<SimpleRotator>()->rotationSpeed = {0, 30, 0};
  }
  const engine::Vector3 start = first->transform().position();
  const engine::Quaternion turned = first->transform().rotation();
  // Three animators on each of 1000 objects make 3000 effects.
  bench::RunFrames(state, *e, kObjects * 3);
  // Both must differ from the values read before the run: the bob changes the position, the swing
  // and the rotator the rotation.
  if (first->transform().position() == start || first->transform().rotation() == turned)
    state.SkipWithError("the ambient effects did not move their objects");
}
BENCHMARK(BM_AmbientAnimators)->Unit(benchmark::kMicrosecond);

// Frames of 0.1 s so sweeps finish and restart often while timed.
void BM_GlowSweeps(benchmark::State& state) {
  constexpr int kGlows = 100;
  auto e = bench::MakeEngine();
  GameObject* firstGlow = nullptr;
  for (int i = 0; i < kGlows; ++i) {
    GameObject* start = GameObject::Create("Start");
    GameObject* fin = GameObject::Create("Fin");
    fin->transform().SetPosition({5, 0, 0});
    GameObject* glow = GameObject::Create("Glow");
    if (!firstGlow) firstGlow = glow;
    GameObject* shape = GameObject::Create("Shape");
    // Kept inactive while its three transforms are assigned, so the sweep first becomes active
    // with all of them set.
    shape->SetActive(false);
    auto* sweep = shape->AddComponent<SpriteGlow>();
    sweep->Glow = &glow->transform();
    sweep->StartPos = &start->transform();
    sweep->FinPos = &fin->transform();
    shape->SetActive(true);
    // Each step is 0.0042 s and also advances the glows made before, so the first ends up about
    // 0.42 s ahead of the loop's end and the last 0.0042 s.
    e->StepFrames(1, 0.1 / kGlows * 4.2);  // spread the cycles
  }
  e->StepFrames(100, 0.1);  // every sweep through a full cycle, pools at their steady size
  float travelled = 0.f;
  // Read after the warm-up, so only movement in the timed frames counts.
  engine::Vector3 last = firstGlow->transform().position();
  bench::AllocationScope allocations;
  for (auto _ : state) {
    e->StepFrames(1, 0.1);
    const engine::Vector3 now = firstGlow->transform().position();
    const engine::Vector3 step = now - last;
    // Squared lengths cannot cancel: 5 units out and 5 back add 50, where a net displacement would
    // be 0.
    travelled += step.x * step.x + step.y * step.y + step.z * step.z;
    last = now;
  }
  if (travelled <= 0.f) state.SkipWithError("the glow did not sweep");
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  // The flags give elapsed time / (100 * iterations): 1000 frames in 0.5 s report 5 microseconds
  // per glow and frame.
  state.counters["time_per_glow"] = benchmark::Counter(
      kGlows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GlowSweeps)->Unit(benchmark::kMicrosecond);

}  // namespace
