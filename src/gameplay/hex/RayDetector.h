// The truck probe of a tile: after every settle, a tile that carries a truck looks straight ahead
// of the truck for the next tile and pulses the truck when that tile is free and lines up.
#pragma once

#include "core/events/LevelBus.h"

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/Tween.h"

class GridContainer;

namespace engine {
class Transform;
}

class RayDetector : public engine::Behaviour {
 public:
  static constexpr float kAlignmentDegrees = 10.f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 0.3f;

  float maxRaycastDistance = 10.f;
  engine::LayerMask raycastLayerMask;  // the neighbouring tiles' layers
  engine::Ref<GridContainer> _gridContainer;
  engine::Ref<GridContainer> availableNeighbour;  // found by the last probe

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(RayDetector, maxRaycastDistance));
    f(ENGINE_FIELD(RayDetector, raycastLayerMask));
  }

  void Awake() override;
  void OnDestroy() override;
  void CheckWays(Veltrane::Managers::Events::EventArgs* args);  // bus handler
  void ShootRay();

 private:
  GridContainer& Slot() const;  // the tile's slot; throws when the tile has none
  GridContainer* GetContainer(const engine::Transform& origin) const;
  void Pulse(engine::Transform& truck);

  // A pulse still running when the next one starts is cut back to the truck's resting scale, so
  // pulses never stack into a bigger truck.
  engine::Sequence pulse_;
  engine::Vector3 restScale_{1, 1, 1};
  LevelBus bus_;
};
