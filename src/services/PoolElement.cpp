/*
 * Lets a pooled object queue itself again when it is disabled, and report when it has been moved
 * away from the pool parent so that a reset can fetch it.
 */
#include "services/PoolElement.h"

#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "services/PoolingManager.h"

#include <stdexcept>

namespace Veltrane::Managers::Pool {

void PoolElement::GoBackToPool() {
  auto* pools = MainManager::Instance()->PoolingManager();
  if (!pools)
    throw std::logic_error("PoolElement '" + gameObject().name() + "': no PoolingManager");
  pools->GoBackToPool(*this);
}

void PoolElement::Deactivator() {
  gameObject().SetActive(false);
}

void PoolElement::OnDisable() {
  if (!isApplicationQuitting && goBackOnDisable) GoBackToPool();
}

void PoolElement::OnTransformParentChanged() {
  auto* pools = MainManager::Instance()->PoolingManager();
  if (!pools) return;  // not under a booted root: nothing to record against
  // A move back under the pool parent records nothing, so ResetPool can reparent while it walks
  // its list.
  if (transform().parent() != pools->PoolParent()) pools->PoolElementParentChanged(*this);
}

}  // namespace Veltrane::Managers::Pool

ENGINE_REGISTER(Veltrane::Managers::Pool::PoolElement);
