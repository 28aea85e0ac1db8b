#include "economy/PoolHold.h"

#include "core/MainManager.h"
#include "platform/object/GameObject.h"
#include "services/PoolElement.h"

namespace Veltrane::Managers {

void PoolHold::Begin(engine::GameObject& object) {
  auto* element = object.GetComponent<Pool::PoolElement>();
  if (!element || held_) return;
  held_ = true;
  goBackOnDisable_ = element->goBackOnDisable;
  element->goBackOnDisable = false;
}

void PoolHold::End(engine::GameObject& object) {
  auto* element = object.GetComponent<Pool::PoolElement>();
  if (!held_ || !element) {
    object.SetActive(false);
    return;
  }
  held_ = false;
  element->goBackOnDisable = goBackOnDisable_;
  // Deactivation returns an object that is live in the scene; one switched off on the way (or
  // under a hidden parent) raises no disable, so it is handed back here.
  const bool live = object.activeInHierarchy();
  object.SetActive(false);
  if (!live && goBackOnDisable_ && !element->isApplicationQuitting)
    if (auto* pools = MainManager::Instance()->PoolingManager()) pools->GoBackToPool(*element);
}

}  // namespace Veltrane::Managers
