// One raise of a bus event to five handlers, beside two signal libraries emitting the same call to
// five slots. Reports the time per raise and the heap allocations per raise (the goal is none).
#include "core/events/EventManager.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>
#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>

namespace {

using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;
using Veltrane::Managers::Events::EventManager;
using Veltrane::Managers::Events::IntArgs;

constexpr int kHandlers = 5;

struct Sink {
  int64_t sum = 0;
  void On(EventArgs* args) { sum += static_cast<IntArgs*>(args)->value; }
};

void Report(benchmark::State& state, const bench::AllocationScope& allocations) {
  state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                      static_cast<double>(state.iterations()));
}

void BM_InvokeEvent(benchmark::State& state) {
  EventManager bus;
  bus.Initialize();
  std::array<Sink, kHandlers> sinks{};
  for (Sink& s : sinks)
    bus.Register(EventTypes::LevelStart, EventHandler::Bind<&Sink::On>(&s), false);
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    bus.InvokeEvent(EventTypes::LevelStart, &args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations);
  benchmark::DoNotOptimize(sinks[4].sum);
}
BENCHMARK(BM_InvokeEvent);

void BM_SigcEmit(benchmark::State& state) {
  sigc::signal<void(EventArgs*)> signal;
  std::array<Sink, kHandlers> sinks{};
  for (Sink& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::On));
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    signal.emit(&args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations);
  benchmark::DoNotOptimize(sinks[4].sum);
}
BENCHMARK(BM_SigcEmit);

void BM_Signals2Emit(benchmark::State& state) {
  boost::signals2::signal<void(EventArgs*)> signal;
  std::array<Sink, kHandlers> sinks{};
  for (Sink& s : sinks) signal.connect([&s](EventArgs* a) { s.On(a); });
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    signal(&args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations);
  benchmark::DoNotOptimize(sinks[4].sum);
}
BENCHMARK(BM_Signals2Emit);

}  // namespace
