// Frame step costs: behaviours with an Update hook, behaviours with none (they should cost
// nothing per frame), and the heap allocations of a steady-state frame.
#include "core_engine/BenchEngine.h"

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

namespace engine {
namespace {

class Ticker : public Behaviour {
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Overrides only a hook that the frame never calls.
class Idle : public Behaviour {
 public:
  void OnDisable() override { ++disables; }
  int disables = 0;
};

template <class B>
void Populate(int count) {
  for (int i = 0; i < count; ++i) GameObject::Create("Bench")->AddComponent<B>();
}

void BM_FrameEmpty(benchmark::State& state) {
  auto e = bench::MakeEngine();
  bench::RunFrames(state, *e, 0);
}
BENCHMARK(BM_FrameEmpty);

void BM_FrameUpdatingBehaviours(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  Populate<Ticker>(count);
  bench::RunFrames(state, *e, count);
}
BENCHMARK(BM_FrameUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameIdleBehaviours(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  Populate<Idle>(count);
  bench::RunFrames(state, *e, count);
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
