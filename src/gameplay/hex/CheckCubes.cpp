/*
 * Each check switches off the rocks it finds, takes a piece from the pool and then books the next
 * check under a fixed name, so the chain keeps itself going. Any one of three level events cancels
 * the booked call by that name, which ends the chain.
 */
#include "gameplay/hex/CheckCubes.h"

#include "core/MainManager.h"
#include "core/events/LevelBus.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "services/PoolingManager.h"

#include <stdexcept>

using Veltrane::Managers::Events::EventHandler;

namespace {
constexpr const char* kRockTag = "Rock";
constexpr const char* kCheckName = "CheckIT";
constexpr EventTypes kStopEvents[] = {EventTypes::LevelRestart, EventTypes::LevelSuccess,
                                      EventTypes::LevelFail};
// Turns a missing pooling manager into a logic_error, so CheckIT can use the result without a null
// test.
Veltrane::Managers::PoolingManager& SpawnPools() {
  if (auto* pools = Veltrane::Managers::MainManager::Instance()->PoolingManager()) return *pools;
  throw std::logic_error("CheckCubes: the root has no pooling manager");
}
}  // namespace

void CheckCubes::Awake() {
  CheckIT();
  // OnDestroy binds the same method and object and walks the same event list, so registrations and
  // removals stay paired.
  const EventHandler stop = EventHandler::Bind<&CheckCubes::Stop>(this);
  for (EventTypes type : kStopEvents) bus_.Register(type, stop);
}

void CheckCubes::OnDestroy() {
  const EventHandler stop = EventHandler::Bind<&CheckCubes::Stop>(this);
  for (EventTypes type : kStopEvents) bus_.Unregister(type, stop);
}

void CheckCubes::CheckIT() {
  const engine::Vector3 cell = transform().position();
  engine::Physics::OverlapBox(cell, kCellHalfExtents, engine::math::Identity(), overlaps_);
  int removed = 0;
  for (engine::Collider* collider : overlaps_) {
    if (!collider->CompareTag(kRockTag)) continue;
    collider->gameObject().SetActive(false);
    ++removed;
  }
  // Taken only after the overlap query, so the new piece's own colliders cannot be among those
  // examined.
  engine::GameObject* piece =
      SpawnPools().GetGameObjectById(spawnid, cell, engine::math::Identity());
  // A piece back from its pool may still carry the grow of its last use.
  engine::tween::Kill(piece);
  if (removed == 0) {
    // Only an empty cell grows its piece; one put where rocks were keeps the scale it comes with.
    piece->transform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(piece->transform(), kGrownScale, kGrowSeconds);
  }
  // Booked last, and once per run, so one check leads to one successor. The name must stay the one
  // Stop cancels.
  Invoke(kCheckName, kRespawnSeconds, [this] { CheckIT(); });
}

void CheckCubes::Stop(Veltrane::Managers::Events::EventArgs*) {
  CancelInvoke(kCheckName);
}

ENGINE_REGISTER(CheckCubes);
