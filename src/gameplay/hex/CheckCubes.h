// A spawn point: on level start and every 20 seconds it clears the rocks in its cell and puts
// down a piece, until the level ends.
#pragma once

#include "core/events/LevelBus.h"

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "services/PoolID.h"

#include <vector>

namespace engine {
class Collider;
}

class CheckCubes : public engine::Behaviour {
 public:
  static constexpr float kRespawnSeconds = 20.f;
  static constexpr float kGrowSeconds = 0.5f;
  static constexpr float kGrownScale = 0.5f;
  static inline const engine::Vector3 kCellHalfExtents{0.1f, 1.f, 0.1f};

  PoolID spawnid = PoolID::Black;  // the pooled piece put down

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(CheckCubes, spawnid));
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckIT();
  void Stop(Veltrane::Managers::Events::EventArgs* args);

  std::vector<engine::Collider*> overlaps_;  // reused between checks
  LevelBus bus_;
};
