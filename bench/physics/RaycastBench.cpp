// Ray casts against a hex board: 200 tile colliders (hex prism hulls) on a staggered grid, with a
// car-sized box on every fifth tile, cast at as tile taps and car probes are.
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HexPrism.h"
#include "platform/physics/Physics.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;  // 200 tiles
constexpr float kStep = 2.5f;
constexpr int kCarEvery = 5;
constexpr int kRayPatterns = 4096;
constexpr int64_t kRays = 1000000;

struct Board {
  Engine engine;
  std::vector<Ray> rays;

  Board() {
    const std::vector<Vector3> hex = HexPrismPoints(1.2f, 0.3f);
    int placed = 0;
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j, ++placed) {
        const Vector3 at(kStep * i, 0, kStep * j + (i % 2 ? kStep * 0.5f : 0.f));
        // The hull gets its points before the object wakes, as a loaded level's does.
        GameObject* tile = GameObject::Create("Tile");
        tile->SetActive(false);
        tile->SetLayer(8);
        tile->transform().SetPosition(at);
        tile->AddComponent<ConvexHullCollider>()->SetPoints(hex);
        tile->SetActive(true);
        if (placed % kCarEvery == 0) {
          GameObject* car = GameObject::Create("Car");
          car->transform().SetPosition(at + Vector3(0, 0.6f, 0));
          car->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 1.6f});
        }
      }
    // Half the rays come from above (taps), half run level along the board (probes); about a
    // tenth miss everything.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.f, kStep * kColumns + 3.f);
    std::uniform_real_distribution<float> z(-3.f, kStep * kRows + 3.f);
    std::uniform_real_distribution<float> turn(0.f, 2.f * math::kPi);
    for (int k = 0; k < kRayPatterns; ++k) {
      const Vector3 at(x(rng), 0, z(rng));
      if (k % 2 == 0) {
        rays.emplace_back(at + Vector3(0.3f, 20, -0.4f), Vector3(-0.015f, -1, 0.02f));
      } else {
        const float a = turn(rng);
        rays.emplace_back(at + Vector3(0, 0.6f, 0), Vector3(std::sin(a), 0, std::cos(a)));
      }
    }
    Physics::Raycast({0, 20, 0}, {0, -1, 0});  // settle the world once before timing
  }
};

void BM_RaycastBoard(benchmark::State& state) {
  Board board;
  const float maxDistance = state.range(0) == 0 ? Physics::kInfinity : 10.f;
  size_t k = 0;
  int64_t hits = 0, tileHits = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    const Ray& ray = board.rays[k++ & (kRayPatterns - 1)];
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, maxDistance)) {
      ++hits;
      tileHits += hit.collider->gameObject().layer() == 8;
    }
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["tile_hit_ratio"] =
      static_cast<double>(tileHits) / static_cast<double>(state.iterations());
  // Rays of 10 units reach no tile from above; the level probes run over the tiles' tops.
  const bool unbounded = state.range(0) == 0;
  if (hits == tileHits || (unbounded && tileHits == 0))
    state.SkipWithError(unbounded ? "the rays did not hit both tiles and cars"
                                  : "the probes hit no car");
  state.counters["allocs_per_ray"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "unbounded rays" : "rays of 10 units");
}
BENCHMARK(BM_RaycastBoard)->Arg(0)->Arg(1)->Iterations(kRays)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace engine
