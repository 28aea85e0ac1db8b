/*
 * Runs the frame loop and decides when objects are destroyed and freed. Systems register a factory
 * for a place in the frame order during static initialisation, and the constructor builds them in
 * that order. Step then reads the clock and takes input, fixed steps, Update, LateUpdate and
 * rendering in turn, calling the systems between the behaviours' phases. Destroy only queues an
 * object; RunEndOfFrame carries it out and afterwards frees whatever Bury has been holding. The
 * free functions act on the engine that current points to.
 */
#include "platform/app/Engine.h"

#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

Engine* current = nullptr;

struct SystemEntry {
  const char* name = nullptr;
  SystemFactory factory = nullptr;
};
// By place in the frame order. Filled by static initialisers, so it is built on first use.
std::array<SystemEntry, kSystemCount>& SystemFactories() {
  static std::array<SystemEntry, kSystemCount> factories;
  return factories;
}

// A variable that is set but empty counts as unset.
std::filesystem::path DefaultAssetsRoot() {
  if (const char* env = std::getenv("VELTRANE_ASSETS"); env && *env) return env;
  return "assets";
}

}  // namespace

// The factory pointer marks a place as taken. Returning a value lets the initialiser of a static
// variable make the call.
bool RegisterSystem(SystemOrder order, const char* name, SystemFactory factory) {
  SystemEntry& entry = SystemFactories()[static_cast<size_t>(order)];
  if (entry.factory) {
    // Static initialisation: nothing can catch this yet, and no engine should start this way.
    std::fprintf(stderr, "%s and %s both claim place %d of the frame order\n", entry.name, name,
                 static_cast<int>(order));
    std::abort();
  }
  entry = {name, factory};
  return true;
}

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<ManualClock>()) {
  // Engines nest: the destructor puts the previous one back, so they must be destroyed in the
  // reverse order of their creation. current is set before the assets and systems are made, so
  // their constructors can already call Current().
  previous_ = current;
  current = this;
  assets_ = std::make_unique<AssetDatabase>(options.assetsRoot.empty() ? DefaultAssetsRoot()
                                                                       : options.assetsRoot);
  // Without this starting point the first Step would count all the time the clock had already run.
  time_.lastClock = clock_->Now();
  if (options.createSystems) {
    // One at a time, so a system may find those before it in the frame order while it is made.
    const auto& factories = SystemFactories();
    frameOrder_.reserve(kSystemCount);
    for (size_t i = 0; i < kSystemCount; ++i) {
      if (!factories[i].factory) continue;
      systems_[i] = factories[i].factory(*this);
      frameOrder_.push_back(systems_[i].get());
    }
  }
}

Engine::~Engine() {
  // Objects go before systems and systems before assets, while current still points here, so
  // teardown code can reach what it was built on.
  Quit();
  scenes_.UnloadAll();
  deadComponents_.clear();
  deadObjects_.clear();
  // These are plain pointers into systems_, so they are dropped before their owners.
  frameOrder_.clear();
  // Last first. reset() empties the place before the system goes, so it is not found meanwhile.
  for (size_t i = kSystemCount; i > 0; --i) systems_[i - 1].reset();
  assets_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() {
  return current;
}

ManualClock* Engine::manualClock() {
  return dynamic_cast<ManualClock*>(clock_.get());
}

// Tells two cases apart by the registration table: nothing ever claimed the place, or a system is
// registered but this engine does not have it.
void Engine::ThrowNoSystem(SystemOrder order) {
  const char* name = SystemFactories()[static_cast<size_t>(order)].name;
  if (!name)
    throw std::logic_error("no system is registered for place " +
                           std::to_string(static_cast<int>(order)) + " of the frame order");
  throw std::logic_error(std::string("the engine has no ") + name +
                         " (it was made without systems)");
}

// Works with the default clock, or a ManualClock passed in the options. Step still caps each dt at
// maximumDeltaTime.
void Engine::StepFrames(int frames, double dt) {
  ManualClock* manual = manualClock();
  if (!manual) throw std::logic_error("StepFrames needs a manual clock");
  for (int i = 0; i < frames; ++i) {
    manual->Advance(dt);
    Step();
  }
}

void Engine::Step() {
  // Clocks.
  const double now = clock_->Now();
  double real = now - time_.lastClock;
  time_.lastClock = now;
  if (real < 0) real = 0;
  // Time beyond the cap is lost, not carried over: with a cap of 0.1, a 2 second stall moves every
  // time below by 0.1 at most, and unscaledTime falls behind the clock.
  if (real > time_.maximumDeltaTime) real = time_.maximumDeltaTime;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.unscaledTime += real;
  // At time scale 0.5, a real 0.02 gives a deltaTime of 0.01; at 0, game time stands still.
  time_.deltaTime = static_cast<float>(real * time_.timeScale);
  time_.time += real * time_.timeScale;

  // Input and UI events.
  input_.BeginFrame();
  for (System* s : frameOrder_) s->OnInput();

  // Fixed steps, with capped catch-up so a slow frame cannot snowball.
  time_.fixedAccumulator += real * time_.timeScale;
  int steps = 0;
  // What is left over carries into the next frame: 0.05 with a step of 0.02 runs two steps and
  // keeps 0.01. The second test stops a step of 0 from looping for ever.
  while (time_.fixedAccumulator >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    // Exactly maxFixedStepsPerFrame steps run; if more are still due, the backlog is dropped.
    if (steps++ >= time_.maxFixedStepsPerFrame) {
      time_.fixedAccumulator = 0;
      break;
    }
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // Repeated for each step, so a behaviour enabled by the step before has its Start ahead of its
    // first FixedUpdate.
    RunStarts();
    phases_.ForEach(Phase::FixedUpdate,
                    [this](Behaviour& b) { Guard(&b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
    for (System* s : frameOrder_) s->OnFixedStep();
    time_.inFixedStep = false;
  }

  RunStarts();
  phases_.ForEach(Phase::Update,
                  [this](Behaviour& b) { Guard(&b, "Update", [&] { b.Update(); }); });
  scheduler_.Run();
  for (System* s : frameOrder_) s->OnAfterUpdate();
  phases_.ForEach(Phase::LateUpdate,
                  [this](Behaviour& b) { Guard(&b, "LateUpdate", [&] { b.LateUpdate(); }); });
  for (System* s : frameOrder_) s->OnAfterLateUpdate();
  for (System* s : frameOrder_) s->OnRender();
  RunEndOfFrame();
}

void Engine::RunStarts() {
  // Behaviours enabled during a Start get theirs in the next round of the same call.
  for (int round = 0; round < 16 && phases_.Count(Phase::Start) > 0; ++round) {
    phases_.ForEach(Phase::Start, [this](Behaviour& b) {
      phases_.Remove(Phase::Start, b);
      if (b.started_) return;
      b.started_ = true;
      Guard(&b, "Start", [&] { b.Start(); });
      // Start may have disabled or destroyed its own behaviour, which must then not join the
      // update phases.
      if (!b.isActiveAndEnabled() || !b.live_) return;
      if (b.hooks_ & hooks::kFixedUpdate) phases_.Add(Phase::FixedUpdate, b);
      if (b.hooks_ & hooks::kUpdate) phases_.Add(Phase::Update, b);
      if (b.hooks_ & hooks::kLateUpdate) phases_.Add(Phase::LateUpdate, b);
    });
  }
}

void Engine::RunEndOfFrame() {
  if (!destroyQueue_.empty()) {
    // Destroys queued during these calls wait for the next frame's end.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : queue) {
      Object* o = d.target ? d.target->object : nullptr;
      if (!o) continue;
      // Due times are in game time, so a delay stretches with the time scale. A delay of 0 is due
      // at once and ends with this frame; one of 0.5 asked for at 10 waits until time reaches
      // 10.5.
      if (d.due > time_.time) {
        destroyQueue_.push_back(std::move(d));
        continue;
      }
      DestroyImmediate(o);
    }
  }
  scenes_.RunPendingOperations();
  for (System* s : frameOrder_) s->OnEndOfFrame();
  // Freed last, so pointers to objects destroyed earlier in the frame still refer to memory during
  // the steps above.
  deadComponents_.clear();
  deadObjects_.clear();
}

void Engine::Quit() {
  quitRequested_ = true;
  // Later calls, including the destructor's, do not notify the objects again.
  if (quitting_) return;
  quitting_ = true;
  for (int i = 0; i < scenes_.sceneCount(); ++i)
    for (GameObject* root : scenes_.GetSceneAt(i).GetRootGameObjects())
      Lifecycle::NotifyQuit(*root);
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  object->destroyPending_ = true;
  // The queue holds the anchor, not the object, which may be gone before its turn comes. A
  // negative delay counts as 0.
  destroyQueue_.push_back({object->Anchor(), time_.time + std::max(0.f, delaySeconds)});
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    Lifecycle::DestroyObject(*go);
  else if (auto* c = dynamic_cast<Component*>(object))
    Lifecycle::DestroyComponent(*c);
}

void Engine::Bury(std::unique_ptr<GameObject> object) {
  deadObjects_.push_back(std::move(object));
}
void Engine::Bury(std::unique_ptr<Component> component) {
  deadComponents_.push_back(std::move(component));
}

// Call this only from inside a catch handler: the bare throw below raises the current exception
// again to read its message, and with none it would end the program.
void Engine::ReportFailure(Component* component, const char* hook) {
  std::string where;
  if (component)
    where = "'" + component->name() + "' (" + component->TypeName() + ")";
  else
    where = "<engine>";
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  log::Error("Exception in " + where + " during " + (hook ? hook : "callback") + ": " + what);
}

// Needs a running engine even for a null object, since Current() throws first.
void Destroy(Object* object, float delaySeconds) {
  Engine::Current().Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
  Engine::Current().DestroyImmediate(object);
}

void ForEachLoadedObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
  SceneManager& sm = Engine::Current().scenes();
  for (int i = 0; i < sm.sceneCount(); ++i)
    for (GameObject* root : sm.GetSceneAt(i).GetRootGameObjects())
      root->VisitHierarchy(visit, includeInactive);
}

}  // namespace engine
