// Frame step costs: behaviours with an Update hook, behaviours with none (they should cost
// nothing per frame), and the heap allocations of a steady-state frame. The updating behaviours
// sit on a scattered heap and run in an order unrelated to their addresses, as a game's do after
// objects have come and gone; a bare loop of virtual calls over the same objects is the peer.
#include "core_engine/BenchEngine.h"

#include "platform/app/PhaseLists.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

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

// `count` tickers spread over the heap (blocks of mixed sizes stay allocated between them) and
// then switched off and on in a shuffled order, which puts the update list in that order. Returns
// them in update order; the filler blocks live as long as the returned holder.
struct Scattered {
  std::vector<Ticker*> tickers;
  std::vector<std::unique_ptr<char[]>> filler;
};
Scattered PopulateScattered(int count) {
  Scattered s;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> size(16, 400);
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < 3; ++k) s.filler.emplace_back(new char[size(rng)]);
    s.tickers.push_back(GameObject::Create("Bench")->AddComponent<Ticker>());
  }
  std::shuffle(s.tickers.begin(), s.tickers.end(), rng);
  for (Ticker* t : s.tickers) t->gameObject().SetActive(false);
  for (Ticker* t : s.tickers) t->gameObject().SetActive(true);
  return s;
}

bool EveryTickerRan(const Scattered& s) {
  return std::all_of(s.tickers.begin(), s.tickers.end(),
                     [](const Ticker* t) { return t->ticks > 0; });
}

void BM_FrameEmpty(benchmark::State& state) {
  auto e = bench::MakeEngine();
  bench::RunFrames(state, *e, 0);
  if (e->time().frameCount < state.iterations()) state.SkipWithError("frames did not run");
}
BENCHMARK(BM_FrameEmpty);

void BM_FrameUpdatingBehaviours(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  const Scattered s = PopulateScattered(count);
  bench::RunFrames(state, *e, count);
  if (!EveryTickerRan(s)) state.SkipWithError("a behaviour was not updated");
}
BENCHMARK(BM_FrameUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The peer: the same scattered objects in the same order, each called through its virtual Update
// with nothing around it (no list, no checks, no guard).
void BM_VirtualUpdateLoop(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  const Scattered s = PopulateScattered(count);
  std::vector<Behaviour*> order(s.tickers.begin(), s.tickers.end());
  benchmark::DoNotOptimize(order.data());
  for (auto _ : state) {
    for (Behaviour* b : order) b->Update();
    benchmark::ClobberMemory();
  }
  state.counters["time_per_call"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (!EveryTickerRan(s)) state.SkipWithError("a behaviour was not updated");
}
BENCHMARK(BM_VirtualUpdateLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameIdleBehaviours(benchmark::State& state) {
  auto e = bench::MakeEngine();
  const int count = static_cast<int>(state.range(0));
  Populate<Idle>(count);
  bench::RunFrames(state, *e, count);
  // The work is that there is none: no behaviour on the update list, no hook called.
  if (e->phases().Count(Phase::Update) != 0 ||
      FindObjectsOfType<Idle>().size() != static_cast<size_t>(count))
    state.SkipWithError("idle behaviours are on the update list, or gone");
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
