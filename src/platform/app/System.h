// System: an engine facility that runs at fixed points of the frame (physics, tweens, timers,
// cameras, UI events, rendering). Facilities register a factory once; every engine creates them.
//
//   class TweenSystem final : public System {
//    public:
//     static constexpr SystemOrder kOrder = SystemOrder::Tweens;  // its place in the frame
//     ...
//   };
//   ENGINE_SYSTEM(TweenSystem);  // in TweenSystem.cpp
//
// Code reaches a system through its engine: engine.Get<TweenSystem>() (throws when the engine has
// none) or engine.Find<TweenSystem>() (nullptr).
#pragma once

#include "platform/app/SystemOrder.h"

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
  virtual void OnEndOfFrame() {}  // after end-of-frame destroys and scene operations
};

using SystemFactory = std::unique_ptr<System> (*)(Engine&);

// Registers the factory of the system that holds `order`'s place; `name` is its class name. Two
// systems in one place stop the program at start-up.
bool RegisterSystem(SystemOrder order, const char* name, SystemFactory factory);

}  // namespace engine

#define ENGINE_SYSTEM(T)                                                               \
  [[maybe_unused]] static const bool ENGINE_SYSTEM_REG_##T = ::engine::RegisterSystem( \
      T::kOrder, #T, [](::engine::Engine& e) -> std::unique_ptr<::engine::System> {    \
        return std::make_unique<T>(e);                                                 \
      })
