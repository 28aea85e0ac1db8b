// Path follower costs: a frame with many followers moving along smooth paths, and one path look-up.
#include "core_engine/BenchEngine.h"

#include "platform/object/GameObject.h"
#include "platform/spline/SplineFollower.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

// A winding road of 8 points, about 40 units long.
const std::vector<Vector3> kRoad = {{0, 0, 0},  {4, 0, 1},   {6, 0, 5},   {5, 0, 9},
                                    {1, 0, 11}, {-3, 0, 14}, {-2, 0, 19}, {2, 0, 21}};

SplinePath& MakeRoad() {
  auto* path = GameObject::Create("Road")->AddComponent<SplinePath>();
  path->SetPoints(kRoad);
  path->SetMode(SplineMode::CatmullRom);
  return *path;
}

// Followers going back and forth on one road at a vehicle's speed, so that every frame moves them.
void BM_FrameSplineFollowers(benchmark::State& state) {
  auto e = bench::MakeEngine();
  SplinePath& road = MakeRoad();
  const int count = static_cast<int>(state.range(0));
  SplineFollower* first = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* f = GameObject::Create("Car")->AddComponent<SplineFollower>();
    if (!first) first = f;
    f->spline = &road;
    f->followSpeed = 8.f;
    f->wrapMode = FollowWrap::PingPong;
    f->SetPercent(static_cast<double>(i) / count);
  }
  e->StepFrames(1, bench::kFrameSeconds);
  const Vector3 start = first->transform().position();
  bench::RunFrames(state, *e, count);
  if (first->transform().position() == start) state.SkipWithError("the followers did not move");
}
BENCHMARK(BM_FrameSplineFollowers)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SplinePathSample(benchmark::State& state) {
  auto e = bench::MakeEngine();
  SplinePath& road = MakeRoad();
  double t = 0;
  bool onRoad = true;
  for (auto _ : state) {
    t += 0.0137;
    if (t > 1) t -= 1;
    const auto sample = road.Sample(t);
    benchmark::DoNotOptimize(sample);
    onRoad &= std::isfinite(sample.position.x);
  }
  if (!onRoad) state.SkipWithError("a sample left the road");
}
BENCHMARK(BM_SplinePathSample);

}  // namespace
}  // namespace engine
