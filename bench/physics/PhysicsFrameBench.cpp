// A steady-state frame of a car board: 200 static hex tiles, 40 cars with trigger colliders and
// kinematic bodies driven by their transforms every frame, walls around, the board camera's brain.
// Reports the time and the heap allocations of one frame (the goal is none).
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HexPrism.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kStep = 2.5f;
constexpr int kCarEvery = 5;
constexpr int kWarmUpFrames = 120;

// Drives a car back and forth along its row, through its neighbours' triggers.
class Shuttle : public Behaviour {
 public:
  float phase = 0.f;
  Vector3 home{0, 0, 0};
  void Update() override {
    const float x = std::sin(Time::time() * 2.f + phase) * kStep;
    transform().SetPosition(home + Vector3(x, 0, 0));
  }
};

class Counter : public Behaviour {
 public:
  int contacts = 0;
  void OnTriggerEnter(Collider&) override { ++contacts; }
};

void BuildBoard() {
  const std::vector<Vector3> hex = HexPrismPoints(1.2f, 0.3f);
  int placed = 0;
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < kRows; ++j, ++placed) {
      const Vector3 at(kStep * i, 0, kStep * j + (i % 2 ? kStep * 0.5f : 0.f));
      // The hull gets its points before the object wakes, as a loaded level's does.
      GameObject* tile = GameObject::Create("Tile");
      tile->SetActive(false);
      tile->transform().SetPosition(at);
      tile->AddComponent<ConvexHullCollider>()->SetPoints(hex);
      tile->SetActive(true);
      if (placed % kCarEvery != 0) continue;
      GameObject* car = GameObject::Create("Car");
      car->SetTag("Car");
      car->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 1.6f});
      auto* trigger = car->AddComponent<BoxCollider>();
      trigger->SetSize({0.9f, 0.6f, 1.7f});
      trigger->SetIsTrigger(true);
      car->AddComponent<Rigidbody>()->SetIsKinematic(true);
      auto* s = car->AddComponent<Shuttle>();
      s->home = at + Vector3(0, 0.6f, 0);
      s->phase = static_cast<float>(placed);
      car->AddComponent<Counter>();
    }
  GameObject* wall = GameObject::Create("Wall");
  wall->SetTag("Wall");
  wall->transform().SetPosition({-2, 0.5f, kStep * kRows * 0.5f});
  wall->AddComponent<BoxCollider>()->SetSize({0.5f, 1, kStep * kRows});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag(kMainCameraTag);
  cam->AddComponent<Camera>()->orthographic = true;
  cam->AddComponent<CameraBrain>();
  GameObject* vcam = GameObject::Create("Board Camera");
  vcam->transform().SetPosition({25, 30, 12});
  vcam->transform().SetEulerAngles({90, 0, 0});
  vcam->AddComponent<VirtualCamera>();
}

void BM_PhysicsBoardFrame(benchmark::State& state) {
  Engine engine;
  BuildBoard();
  engine.StepFrames(kWarmUpFrames);
  const std::vector<Counter*> cars = FindObjectsOfType<Counter>();
  int before = 0;
  for (const Counter* c : cars) before += c->contacts;
  bench::AllocationScope allocations;
  for (auto _ : state) engine.StepFrames(1);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  int contacts = 0;
  for (const Counter* c : cars) contacts += c->contacts;
  state.counters["contacts_per_frame"] =
      static_cast<double>(contacts - before) / static_cast<double>(state.iterations());
  // The shuttles swing through their neighbours' triggers about once a second.
  if (cars.empty() || (state.iterations() > 120 && contacts == before))
    state.SkipWithError("no trigger contact happened");
}
BENCHMARK(BM_PhysicsBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
