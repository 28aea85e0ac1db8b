// Base of level behaviours that set themselves up after every level load, in priority order.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Managers::Game {

class ZkBehaviour : public engine::Behaviour {
 public:
  int32_t priorityLevel = 0;  // lower values initialise first

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkBehaviour, priorityLevel));
  }

  // Collects every ZkBehaviour of the loaded scenes (inactive ones too), sorts them by priority
  // and calls OnSceneLoadComplete on each, in one call.
  static void Initialize();
  static void setLog(bool logOn) { LoggingOn = logOn; }

  virtual void OnSceneLoadComplete() = 0;

  // The set collected by the last Initialize; engine objects, valid while they live.
  static const std::vector<ZkBehaviour*>& SceneMonos() { return sceneMonos_; }
  static bool LoggingOn;

 protected:
  ZkBehaviour() = default;

 private:
  static std::vector<ZkBehaviour*> sceneMonos_;
};

// Orders behaviours by ascending priority.
class ZkComparetor {
 public:
  int32_t Compare(const ZkBehaviour* x, const ZkBehaviour* y) const {
    if (x->priorityLevel > y->priorityLevel) return 1;
    if (x->priorityLevel < y->priorityLevel) return -1;
    return 0;
  }
};

}  // namespace Veltrane::Managers::Game
