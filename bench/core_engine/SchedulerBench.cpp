// Routine and delayed-call costs per frame: routines that wait for the next frame, named delayed
// calls waiting, repeating, and scheduled then fired.
#include "core_engine/BenchEngine.h"

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

#include <vector>

namespace engine {
namespace {

class Host : public Behaviour {
 public:
  int wakes = 0;
  void Wake() { ++wakes; }
};

std::vector<Host*> MakeHosts(int count) {
  std::vector<Host*> hosts;
  hosts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) hosts.push_back(GameObject::Create("Host")->AddComponent<Host>());
  return hosts;
}

Routine EveryFrame(Host& host) {
  for (;;) {
    host.Wake();
    co_await NextFrame();
  }
}

// One routine per behaviour, each resumed once per frame.
void BM_FrameRoutinesWaitingNextFrame(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  const std::vector<Host*> hosts = MakeHosts(count);
  for (Host* h : hosts) h->StartRoutine(EveryFrame(*h));
  bench::RunFrames(state, *e, count);
  if (hosts.back()->wakes < state.iterations()) state.SkipWithError("a routine missed frames");
}
BENCHMARK(BM_FrameRoutinesWaitingNextFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Named delayed calls that are not yet due: the frame only looks at them.
void BM_FrameDelayedCallsPending(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  constexpr float kFarAway = 1e9f;
  const std::vector<Host*> hosts = MakeHosts(count);
  for (Host* h : hosts) h->Invoke("Wake", kFarAway, [h] { h->Wake(); });
  bench::RunFrames(state, *e, count);
  if (hosts.back()->wakes != 0 || !hosts.back()->IsInvoking("Wake"))
    state.SkipWithError("a call that was not due ran, or was dropped");
}
BENCHMARK(BM_FrameDelayedCallsPending)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Named repeating calls, each due every frame.
void BM_FrameDelayedCallsRepeating(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  const auto frame = static_cast<float>(bench::kFrameSeconds);
  const std::vector<Host*> hosts = MakeHosts(count);
  for (Host* h : hosts) h->InvokeRepeating("Wake", frame, frame, [h] { h->Wake(); });
  bench::RunFrames(state, *e, count);
  if (hosts.back()->wakes < state.iterations())
    state.SkipWithError("a repeating call missed frames");
}
BENCHMARK(BM_FrameDelayedCallsRepeating)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Each iteration schedules one named one-shot call per behaviour and runs the frame that fires
// them all: the full cost of a delayed call, from Invoke to the call and its removal.
void BM_NamedDelayedCallsScheduledAndFired(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  std::vector<Host*> hosts = MakeHosts(count);
  auto cycle = [&] {
    for (Host* h : hosts) h->Invoke("Wake", 0.f, [h] { h->Wake(); });
    e->StepFrames(1, bench::kFrameSeconds);
  };
  for (int i = 0; i < bench::kWarmUpFrames; ++i) cycle();
  bench::AllocationScope allocations;
  for (auto _ : state) cycle();
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations.Count()) / (static_cast<double>(state.iterations()) * count);
  state.counters["time_per_call"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (hosts.front()->wakes == 0) state.SkipWithError("the delayed calls never ran");
}
BENCHMARK(BM_NamedDelayedCallsScheduledAndFired)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
