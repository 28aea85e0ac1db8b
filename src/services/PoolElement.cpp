#include "services/PoolElement.h"

#include "core/MainManager.h"
#include "platform/data/TypeRegistry.h"
#include "services/PoolingManager.h"

namespace Veltrane::Managers::Pool {

void PoolElement::GoBackToPool() {
  MainManager::Instance()->PoolingManager()->GoBackToPool(*this);
}

void PoolElement::Deactivator() {
  gameObject().SetActive(false);
}

void PoolElement::OnDisable() {
  if (!isApplicationQuitting && goBackOnDisable) GoBackToPool();
}

void PoolElement::OnTransformParentChanged() {
  auto* pools = MainManager::Instance()->PoolingManager();
  if (transform().parent() != pools->PoolParent()) pools->PoolElementParentChanged(*this);
}

}  // namespace Veltrane::Managers::Pool

ENGINE_COMPONENT(Veltrane::Managers::Pool::PoolElement);
ENGINE_DATA_ASSET(Veltrane::Managers::Pool::ScriptablePooling);
