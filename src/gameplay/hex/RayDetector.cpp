/*
 * Answers the CheckWays event by probing ahead of the tile's truck. The handler passes control to
 * ShootRay only when the slot holds a truck; ShootRay finds the neighbour through GetContainer,
 * tests it and ends in Pulse. The subscription lasts from Awake to OnDestroy.
 */
#include "gameplay/hex/RayDetector.h"

#include "core/events/LevelBus.h"
#include "gameplay/hex/GridContainer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

using Veltrane::Managers::Events::EventHandler;

void RayDetector::Awake() {
  bus_.Register(EventTypes::CheckWays, EventHandler::Bind<&RayDetector::CheckWays>(this));
  _gridContainer = GetComponent<GridContainer>();
}

void RayDetector::OnDestroy() {
  bus_.Unregister(EventTypes::CheckWays, EventHandler::Bind<&RayDetector::CheckWays>(this));
}

void RayDetector::CheckWays(Veltrane::Managers::Events::EventArgs*) {
  if (Slot().activetruck) ShootRay();
}

GridContainer& RayDetector::Slot() const {
  return engine::Required(_gridContainer, *this, "_gridContainer (no GridContainer on its object)");
}

void RayDetector::ShootRay() {
  GridContainer& slot = Slot();
  // A ray that misses, or hits something without a GridContainer, stores null here, so an earlier
  // neighbour is not reused.
  if (engine::GameObject* truck = slot.activetruck.get())
    availableNeighbour = GetContainer(truck->transform());
  GridContainer* neighbour = availableNeighbour.get();
  if (!neighbour) return;
  if (neighbour->activetruck) return;
  if (!neighbour->IsRotationSame(gameObject(), kAlignmentDegrees)) return;
  if (engine::GameObject* truck = slot.activetruck.get()) Pulse(truck->transform());
}

GridContainer* RayDetector::GetContainer(const engine::Transform& origin) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin.position(), origin.forward(), hit, maxRaycastDistance,
                                raycastLayerMask))
    return nullptr;
  return hit.gameObject()->GetComponent<GridContainer>();
}

void RayDetector::Pulse(engine::Transform& truck) {
  // The scale must be restored before it is read as the resting one. A truck of scale 1
  // interrupted at 1.1 would otherwise rest at 1.1 and peak at 1.32.
  if (pulse_.IsActive()) {
    pulse_.Kill();
    truck.SetLocalScale(restScale_);
  }
  restScale_ = truck.localScale();
  pulse_ = engine::tween::Sequence()
               .Append(engine::tween::Scale(truck, restScale_ * kPulseScale, kPulseSeconds))
               .Append(engine::tween::Scale(truck, restScale_, kPulseSeconds))
               .SetTarget(&truck);
}

ENGINE_REGISTER(RayDetector);
