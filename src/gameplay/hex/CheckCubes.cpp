#include "gameplay/hex/CheckCubes.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/hex/HexPieces.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventHandler;

namespace {
constexpr const char* kRockTag = "Rock";
constexpr const char* kCheckName = "CheckIT";
}  // namespace

void CheckCubes::Awake() {
  CheckIT();
  auto* bus = MainManager::Instance()->EventManager();
  const EventHandler stop = EventHandler::Bind<&CheckCubes::Stop>(this);
  bus->Register(EventTypes::LevelRestart, stop, true);
  bus->Register(EventTypes::LevelSuccess, stop, true);
  bus->Register(EventTypes::LevelFail, stop, true);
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
  engine::GameObject* piece =
      hexpieces::Take(spawnid, cell, engine::math::Identity(), "CheckCubes");
  if (removed == 0) {
    piece->transform().SetLocalScale({0, 0, 0});
    engine::tween::Scale(piece->transform(), kGrownScale, kGrowSeconds);
  }
  Invoke(kCheckName, kRespawnSeconds, [this] { CheckIT(); });
}

void CheckCubes::Stop(Veltrane::Managers::Events::EventArgs*) {
  CancelInvoke(kCheckName);
}

ENGINE_COMPONENT(CheckCubes);
