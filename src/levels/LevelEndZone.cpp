/*
 * Turns the first entry of an object with the player's tag into a LevelSuccess or LevelFail event.
 */
#include "levels/LevelEndZone.h"

#include "core/events/EventRunner.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace Veltrane::Managers::Scene {

void LevelEndZone::OnTriggerEnter(engine::Collider& other) {
  if (ended_ || other.gameObject().tag() != playerTag) return;
  // Set before the event is raised, so an entry that happens while its handlers run cannot end the
  // level again.
  ended_ = true;
  if (success)
    Events::EventRunner::LevelSuccess();
  else
    Events::EventRunner::LevelFail();
}

}  // namespace Veltrane::Managers::Scene

ENGINE_REGISTER(Veltrane::Managers::Scene::LevelEndZone);
