// The board camera's gestures and the camera rigs per frame: time and heap allocations of a frame
// with a pan under way, with a pinch under way, and with many rigs chasing moving targets.
#include "camera/CameraController.h"
#include "camera/ChaseCam.h"
#include "camera/MoveCam.h"
#include "camera/PinchZoom.h"
#include "camera/StackFollow.h"
#include "camera/TrainCamera.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Double, to match the step length handed to StepFrames; simulated time moves by this much
// whatever the real speed of the machine.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 30;

// Members are destroyed in reverse order of declaration, so the engine goes before the folder that
// serves as its assets root. The engine is also built before any object is created.
class CameraScene {
 public:
  CameraScene() {
    engine::EngineOptions options;
    options.assetsRoot = folder_.path();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetTag(engine::kMainCameraTag);
    main->AddComponent<engine::Camera>()->orthographic = true;
    main->AddComponent<engine::CameraBrain>()->defaultBlend = 0.f;

    engine::GameObject* board = engine::GameObject::Create("Board VCam");
    board->transform().SetPosition({0, 10, 0});
    // From ten units up the y axis, a quarter turn about x points the view straight down at the
    // board's plane.
    board->transform().SetEulerAngles({90, 0, 0});
    vcam_ = board->AddComponent<engine::VirtualCamera>();
    vcam_->SetOrthographicSize(3.f);
    board->AddComponent<TileDetector>();
    auto* move = board->AddComponent<MoveCam>();
    move->moveSpeed = 0.01f;  // keeps the camera near the board over long runs
    // The pinch component takes a pointer to the pan component, so the latter has to be added
    // first; both sit on the board camera's own object.
    board->AddComponent<PinchZoom>()->moveCam = move;
  }
  engine::Engine& engine() { return *engine_; }
  engine::VirtualCamera& vcam() { return *vcam_; }
  void Frame() { engine_->StepFrames(1, kFrame); }

  // `count` rigs of each kind around one moving target.
  engine::Transform& AddRigs(int count) {
    engine::Transform& target = engine::GameObject::Create("Target")->transform();
    for (int i = 0; i < count; ++i) {
      const engine::Vector3 at(static_cast<float>(i), 5.f, -10.f);
      engine::Transform& anchor = engine::GameObject::Create("Anchor")->transform();
      // The anchor keeps its local offset, so it both travels and swings with the target: with i =
      // 3 it stays at (3, 5, -10) in the target's own axes, however the target turns.
      anchor.SetParent(&target, false);
      anchor.SetLocalPosition(at);
      auto* chase = Rig("Chase", at)->AddComponent<Veltrane::Utility::ChaseCam>();
      chase->moveTo = {&anchor};
      chase->lookAt = &target;
      chase->rollTo = &target;
      auto* follow = Rig("Follow", at)->AddComponent<CameraController>();
      follow->target = &target;
      follow->offset = at;
      auto* train = Rig("Train", at)->AddComponent<TrainCamera>();
      train->target = &target;
      train->offset = {0, 1, 2};
      Rig("Stack", at)->AddComponent<StackFollow>()->stackpos = &anchor;
    }
    return target;
  }

 private:
  // Places the object before its camera component is added, so a rig starts where its anchor is
  // while the target is still at the origin.
  static engine::GameObject* Rig(const char* name, const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    return go;
  }

  testing_support::TempFolder folder_{"veltrane-camerabench"};  // empty: the scene is built in code
  std::unique_ptr<engine::Engine> engine_;
  engine::VirtualCamera* vcam_ = nullptr;
};

// Reports time per frame (the benchmark's own figure) and heap allocations per frame once warm.
template <class Step>
void RunFrames(benchmark::State& state, Step step) {
  // The warm-up runs the same step with indices 0 to 29 and timing carries on from 30, so the
  // motion has no jump at the boundary. A check made after this function therefore also sees what
  // the warm-up moved.
  for (int i = 0; i < kWarmFrames; ++i) step(i);
  int frame = kWarmFrames;
  // Opened after the warm-up, so first-use allocations stay out of the count. Whatever the step
  // itself allocates, such as while queueing input, is included.
  const bench::AllocationScope allocations;
  for (auto _ : state) step(frame++);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                      static_cast<double>(state.iterations()));
}

void BM_BoardCameraPanFrame(benchmark::State& state) {
  CameraScene scene;
  scene.engine().input().QueuePointerDown({270, 480});
  // Lets the press be handled in a frame of its own before the first move; the reference position
  // below is then taken with the finger down but not yet dragged.
  scene.Frame();
  const engine::Vector3 start = scene.vcam().transform().position();
  RunFrames(state, [&](int i) {
    // A finger circling well past the pan threshold.
    const float a = static_cast<float>(i) * 0.1f;
    // The circle's centre is the press point, so the finger stays 150 units from it: step 0 goes
    // to (420, 480), and a lap takes about 63 frames.
    scene.engine().input().QueuePointerMove({270 + 150 * std::cos(a), 480 + 150 * std::sin(a)});
    scene.Frame();
  });
  if (scene.vcam().transform().position() == start) state.SkipWithError("the drag did not pan");
}
BENCHMARK(BM_BoardCameraPanFrame);

void BM_BoardCameraPinchFrame(benchmark::State& state) {
  CameraScene scene;
  scene.engine().input().QueueTouch(0, {170, 480}, engine::TouchPhase::Began);
  scene.engine().input().QueueTouch(1, {370, 480}, engine::TouchPhase::Began);
  scene.Frame();
  float smallest = 1e9f, largest = 0.f;
  RunFrames(state, [&](int i) {
    // Fingers breathing in and out, so the size swings between its limits.
    const float spread = 100.f + 80.f * std::sin(static_cast<float>(i) * 0.05f);
    // The spread runs from 20 to 180, so the fingers never cross: the left one stays within 90 to
    // 250 and the right one within 290 to 450. At step 0 it is 100, exactly where the touches
    // began.
    scene.engine().input().QueueTouch(0, {270 - spread, 480}, engine::TouchPhase::Moved);
    scene.engine().input().QueueTouch(1, {270 + spread, 480}, engine::TouchPhase::Moved);
    scene.Frame();
    smallest = std::min(smallest, scene.vcam().orthographicSize());
    largest = std::max(largest, scene.vcam().orthographicSize());
  });
  // The library may first try very short runs, too brief to judge. Past 100 iterations, the 30
  // warm-up steps included, the fingers have gone through a full swing of about 126 frames, so two
  // different sizes must have been seen.
  if (state.iterations() > 100 && !(largest > smallest))
    state.SkipWithError("the pinch did not zoom");
}
BENCHMARK(BM_BoardCameraPinchFrame);

void BM_CameraRigsFrame(benchmark::State& state) {
  CameraScene scene;
  engine::Transform& target = scene.AddRigs(static_cast<int>(state.range(0)));
  // Taken before the warm-up, while the target has not yet moved.
  const engine::Vector3 chaseStart =
      engine::FindObjectOfType<Veltrane::Utility::ChaseCam>()->transform().position();
  RunFrames(state, [&](int i) {
    const float a = static_cast<float>(i) * 0.02f;
    // The target circles at radius 5 and turns as it goes: at step 100 the angle is 2 radians and
    // the turn 60 degrees, so rigs have both a position and a rotation to follow.
    target.SetPositionAndRotation({std::cos(a) * 5.f, 0, std::sin(a) * 5.f},
                                  engine::math::Euler(0, a * 30.f, 0));
    scene.Frame();
  });
  // Each count adds four rigs, one of each kind, so an argument of 16 means 64 rigs per frame and
  // 256 means 1024.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
  if (engine::FindObjectOfType<Veltrane::Utility::ChaseCam>()->transform().position() == chaseStart)
    state.SkipWithError("the rigs did not follow their target");
}
BENCHMARK(BM_CameraRigsFrame)->Arg(16)->Arg(256);

}  // namespace
