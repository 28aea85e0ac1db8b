// One raise of a bus event to five handlers, beside the same call made through raw function
// pointers (the floor: an array of function and object pointers), std::function and two signal
// libraries, all emitting to the same five slots. Reports the time per raise and the heap
// allocations per raise (the goal is none); each checks that every handler ran on every raise.
#include "core/events/EventManager.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>
#include <boost/signals2/signal.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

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
using Sinks = std::array<Sink, kHandlers>;

// Each raise carries 1, so every sink holds the number of raises.
void Report(benchmark::State& state, const bench::AllocationScope& allocations,
            const Sinks& sinks) {
  state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                      static_cast<double>(state.iterations()));
  for (const Sink& s : sinks)
    if (s.sum != static_cast<int64_t>(state.iterations())) {
      state.SkipWithError("a handler missed raises");
      return;
    }
}

void BM_InvokeEvent(benchmark::State& state) {
  EventManager bus;
  bus.Initialize();
  Sinks sinks{};
  for (Sink& s : sinks)
    bus.Register(EventTypes::LevelStart, EventHandler::Bind<&Sink::On>(&s), false);
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    bus.InvokeEvent(EventTypes::LevelStart, &args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations, sinks);
}
BENCHMARK(BM_InvokeEvent);

// The floor: a fixed array of (function, object) pairs called in order. The array escapes before
// the loop, so the calls stay indirect as a bus's must.
struct RawHandler {
  void (*call)(void* target, EventArgs* args);
  void* target;
};

void BM_RawFunctionPointers(benchmark::State& state) {
  Sinks sinks{};
  std::array<RawHandler, kHandlers> chain{};
  for (int i = 0; i < kHandlers; ++i)
    chain[i] = {[](void* t, EventArgs* a) { static_cast<Sink*>(t)->On(a); }, &sinks[i]};
  benchmark::DoNotOptimize(chain.data());
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    for (const RawHandler& h : chain) h.call(h.target, &args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations, sinks);
}
BENCHMARK(BM_RawFunctionPointers);

void BM_StdFunctionVector(benchmark::State& state) {
  Sinks sinks{};
  std::vector<std::function<void(EventArgs*)>> chain;
  for (Sink& s : sinks) chain.emplace_back([&s](EventArgs* a) { s.On(a); });
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    for (const auto& f : chain) f(&args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations, sinks);
}
BENCHMARK(BM_StdFunctionVector);

void BM_SigcEmit(benchmark::State& state) {
  sigc::signal<void(EventArgs*)> signal;
  Sinks sinks{};
  for (Sink& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::On));
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    signal.emit(&args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations, sinks);
}
BENCHMARK(BM_SigcEmit);

void BM_Signals2Emit(benchmark::State& state) {
  boost::signals2::signal<void(EventArgs*)> signal;
  Sinks sinks{};
  for (Sink& s : sinks) signal.connect([&s](EventArgs* a) { s.On(a); });
  IntArgs args(1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    signal(&args);
    benchmark::ClobberMemory();
  }
  Report(state, allocations, sinks);
}
BENCHMARK(BM_Signals2Emit);

}  // namespace
