// Engine: owns the frame loop, the clocks, the scenes, the input state and the facilities.
// One engine runs at a time; game code reaches it through the static helpers (Time, Find...).
//
// Frame order: clocks -> input and UI events -> fixed steps (FixedUpdate, physics, triggers) ->
// Start -> Update -> routines and delayed calls -> tweens and timers -> LateUpdate ->
// virtual cameras -> render -> end-of-frame destroys and scene operations. The systems' place in
// each step is platform/app/SystemOrder.h.
#pragma once

#include "platform/app/PhaseLists.h"
#include "platform/app/Scheduler.h"
#include "platform/app/System.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

#include <array>
#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Object;

struct EngineOptions {
  std::unique_ptr<Clock> clock;      // default: a ManualClock (tests); the app passes a RealClock
  std::filesystem::path assetsRoot;  // default: $VELTRANE_ASSETS, else ./assets
  bool createSystems = true;         // create the registered facility systems
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame, reading the clock.
  void Step();
  // With a manual clock: advances it by `dt` seconds and runs a frame, `frames` times.
  void StepFrames(int frames, double dt = 1.0 / 60.0);

  TimeState& time() { return time_; }
  Clock& clock() { return *clock_; }
  ManualClock* manualClock();
  Input& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  AssetDatabase& assets() { return *assets_; }
  PhaseLists& phases() { return phases_; }
  Scheduler& scheduler() { return scheduler_; }

  // The engine's system of class S (one with a place in the frame order, S::kOrder). Get throws
  // std::logic_error naming the class when this engine has none (it was made without systems);
  // Find returns nullptr instead. Both are an array read, cheap enough for per-frame paths.
  template <class S>
  S& Get() const {
    if (S* s = Find<S>()) return *s;
    ThrowNoSystem(S::kOrder);
  }
  template <class S>
  S* Find() const {
    System* s = systems_[static_cast<size_t>(S::kOrder)].get();
    assert(!s || dynamic_cast<S*>(s));  // a class that claims another system's place
    return static_cast<S*>(s);
  }

  // Application settings the game asks for; the front end reads them.
  int targetFrameRate = -1;
  int vSyncCount = 1;

  // Sends OnApplicationQuit to every behaviour (once) and asks the front end to stop.
  void Quit();
  bool isQuitting() const { return quitting_; }
  bool quitRequested() const { return quitRequested_; }

  // Destruction. Destroy takes effect at the end of the frame; DestroyImmediate at once (memory is
  // released at the end of the frame, so a callback may destroy its own object safely).
  void Destroy(Object* object, float delaySeconds = 0.f);
  void DestroyImmediate(Object* object);

  // Runs an engine-driven callback, catching and logging what it throws.
  template <class F>
  void Guard(Component* component, const char* hook, F&& call) {
    try {
      call();
    } catch (...) {
      ReportFailure(component, hook);
    }
  }
  void ReportFailure(Component* component, const char* hook);

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;
  [[noreturn]] static void ThrowNoSystem(SystemOrder order);
  void RunStarts();
  void RunEndOfFrame();
  void Bury(std::unique_ptr<GameObject> object);
  void Bury(std::unique_ptr<Component> component);

  std::unique_ptr<Clock> clock_;
  TimeState time_;
  Input input_;
  PhaseLists phases_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::unique_ptr<AssetDatabase> assets_;
  std::array<std::unique_ptr<System>, kSystemCount> systems_;  // by place in the frame order
  std::vector<System*> frameOrder_;                            // the ones this engine has
  struct DelayedDestroy {
    std::shared_ptr<detail::Anchor> target;
    double due;
  };
  std::vector<DelayedDestroy> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool quitting_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// ---- the game's vocabulary for the running engine ----

void Destroy(Object* object, float delaySeconds = 0.f);
void DestroyImmediate(Object* object);

// Searches the loaded scenes, depth-first in scene order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Calls `visit` on every live object of every loaded scene, depth-first in scene order.
void ForEachLoadedObject(const std::function<void(GameObject&)>& visit, bool includeInactive);

}  // namespace engine

#include "platform/object/GameObject.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  SceneManager& sm = Engine::Current().scenes();
  for (int i = 0; i < sm.sceneCount() && !found; ++i) {
    for (const auto& root : sm.GetSceneAt(i).roots()) {
      if (!root->IsAlive()) continue;
      if constexpr (std::is_same_v<T, GameObject>) {
        if (includeInactive || root->activeInHierarchy()) return root.get();
      } else {
        found = root->template GetComponentInChildren<T>(includeInactive);
        if (found) break;
      }
    }
  }
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLoadedObject(
      [&](GameObject& go) {
        if constexpr (std::is_same_v<T, GameObject>)
          out.push_back(&go);
        else
          go.GetComponents<T>(out);
      },
      includeInactive);
  return out;
}

}  // namespace engine
