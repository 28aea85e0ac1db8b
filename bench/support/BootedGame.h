// Boots the shipped manager scene over a preference store in a temporary folder, for benchmarks of
// the running game. The store and folder go when the body returns.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace engine {
class Engine;
}
namespace Veltrane::Managers {
class MainManager;
}

namespace bench {

// Runs `body` once the root manager has booted (before the first level is necessarily in place).
void WithBootedGame(
    benchmark::State& state,
    const std::function<void(engine::Engine&, Veltrane::Managers::MainManager&)>& body);

}  // namespace bench
