// System: an engine facility that runs at fixed points of the frame (physics, tweens, timers,
// cameras, UI events, rendering). Facilities register a factory once; every engine creates them.
#pragma once

#include <memory>

namespace engine {

class Engine;

class System {
 public:
  virtual ~System() = default;
  virtual void OnInput() {}            // after the input state is updated
  virtual void OnFixedStep() {}        // after each fixed step's FixedUpdate calls
  virtual void OnAfterUpdate() {}      // after Update, routines and delayed calls
  virtual void OnAfterLateUpdate() {}  // after LateUpdate
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}       // after end-of-frame destroys and scene operations
};

using SystemFactory = std::unique_ptr<System> (*)(Engine&);

// Registers a system factory; `order` sorts systems inside each phase (lower first).
bool RegisterSystem(SystemFactory factory, int order);

}  // namespace engine

#define ENGINE_SYSTEM(T, ORDER)                                                      \
  [[maybe_unused]] static const bool ENGINE_SYSTEM_REG_##T = ::engine::RegisterSystem( \
      [](::engine::Engine& e) -> std::unique_ptr<::engine::System> { return std::make_unique<T>(e); }, ORDER)
