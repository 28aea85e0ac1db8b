// Ear clipping on polygons of growing size (each ear test scans the corners left, so the cost
// grows fast with the corner count), and frames of the frame-rate label with heap allocations.
#include "debug/FPSText.h"
#include "debug/Triangulator.h"
#include "platform/app/Engine.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A star: corners alternate between two radii, so half of them are reflex.
std::vector<engine::Vector2> Star(int corners) {
  std::vector<engine::Vector2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = engine::math::kTwoPi * static_cast<float>(i) / static_cast<float>(corners);
    // The count must be even, or the first and last corners would both be outer ones. An inner
    // corner is reflex while 0.5 is below the cosine of one step: at 8 corners that is 0.71, and
    // more corners only raise it.
    const float radius = i % 2 == 0 ? 1.f : 0.5f;
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return points;
}

void BM_TriangulateStar(benchmark::State& state) {
  const std::vector<engine::Vector2> points = Star(static_cast<int>(state.range(0)));
  size_t indices = 0;
  for (auto _ : state) {
    // Built anew in each iteration, so the timing covers construction as well as the cut, while
    // making the points stays outside.
    Veltrane::Utility::Triangulator::Triangulator triangulator(points);
    const std::vector<uint32_t> triangles = triangulator.Triangulate();
    indices = triangles.size();
    benchmark::DoNotOptimize(triangles.data());
  }
  // Any simple polygon cut at its corners gives n - 2 triangles of three indices: 18 for 8
  // corners, 1530 for 512.
  if (indices != 3 * (points.size() - 2))
    state.SkipWithError("the star was not cut into n - 2 triangles");
  // Gives Complexity() the n against which it fits the growth of the times.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TriangulateStar)->RangeMultiplier(4)->Range(8, 512)->Complexity();

void BM_FpsTextFrame(benchmark::State& state) {
  engine::EngineOptions options;
  options.assetsRoot = VELTRANE_ASSETS_DIR;
  engine::Engine e(std::move(options));
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::GameObject::Create("Fps");
  go->transform().SetParent(&canvas->transform(), false);
  engine::RequireRect(*go);
  auto* fps = go->AddComponent<Veltrane::Utility::FPSText>();
  // Both components share one object, and the label is wired up before the first frame runs.
  fps->fpsText = go->AddComponent<engine::Text>();
  // Two seconds of simulated time, so that the label has had time to show a figure before it is
  // read and measured.
  e.StepFrames(120, kFrame);
  const std::string shownBefore = fps->fpsText->text();

  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // A new scope for each frame limits the count to StepFrames; the sum is divided by the frames
    // counted here.
    bench::AllocationScope scope;
    e.StepFrames(1, kFrame);
    allocations += scope.Count();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  if (fps->fpsText->text().empty() || shownBefore.empty())
    state.SkipWithError("the label shows no frame rate");
}
BENCHMARK(BM_FpsTextFrame);

}  // namespace
