// PoolingManager: first-in-first-out queues of inactive, ready-made copies keyed by PoolID. It
// fills them at boot, hands copies out placed and active, takes them back when they are
// deactivated, and at every level end gathers back the copies gameplay moved elsewhere.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "services/PoolElement.h"
#include "services/PoolID.h"
#include "services/ScriptablePooling.h"

#include <deque>
#include <map>
#include <vector>

namespace Veltrane::Managers {

namespace Events {
class EventArgs;
}

class PoolingManager : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PoolingManager, poolingData));
    f(ENGINE_FIELD(PoolingManager, poolParent));
    f(ENGINE_FIELD(PoolingManager, testPoolId));
  }

  // Fills one queue per asset entry (index = PoolID) and registers the level-end reset. A second
  // call fails on the first queue that already exists.
  void Initialize();

  // Hand-outs: the object, active, at the given world pose. An empty queue grows by one copy made
  // from the entry named after the id; with no such entry the request throws.
  engine::GameObject* GetGameObjectById(PoolID poolId);
  engine::GameObject* GetGameObjectById(PoolID poolId, engine::Transform& objectTransform);
  engine::GameObject* GetGameObjectById(PoolID poolId, const engine::Vector3& position);
  engine::GameObject* GetGameObjectById(PoolID poolId, const engine::Vector3& position,
                                        const engine::Quaternion& rotation);
  // The local scale is set just before the object is activated.
  engine::GameObject* GetGameObjectById(PoolID poolId, const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        const engine::Vector3& targetScale);

  // Particle hand-outs: placed, scaled, optionally moved under `parentInfo`'s parent, and its
  // particle systems (children included) started.
  engine::GameObject* GetParticleById(PoolID poolId, engine::Transform& referance);
  engine::GameObject* GetParticleById(PoolID poolId, engine::Transform& referance,
                                      const engine::Vector3& targetScale);
  engine::GameObject* GetParticleById(PoolID poolId, const engine::Vector3& position,
                                      const engine::Vector3& targetScale,
                                      engine::Transform* parentInfo);

  // Returns: append to the queue (which must exist). The object form first moves the object under
  // the pool parent; the id form first deactivates it.
  void GoBackToPool(Pool::PoolElement& elementToGoBackToPool);
  void GoBackToPool(engine::GameObject& poolObject);
  void GoBackToPool(PoolID poolId, engine::GameObject& objectToAddPool);

  void PoolElementParentChanged(Pool::PoolElement& parentChangedObject);
  void OnPoolElementDestroyed(Pool::PoolElement* destroyedPoolElement);
  void GetTestGameObject() { GetGameObjectById(testPoolId); }

  // Level end (LevelRestart, LevelFinish): brings moved copies back under the pool parent and
  // deactivates every active pooled object, which returns those that go back on disable.
  void ResetPool(Events::EventArgs* args);

  engine::Transform* PoolParent() const { return poolParent.get(); }
  // The queue of `poolId`, or null when there is none (read access for tests and tools).
  const std::deque<engine::Ref<engine::GameObject>>* QueueOf(PoolID poolId) const;

  engine::AssetRef<Pool::ScriptablePooling> poolingData;
  engine::Ref<engine::Transform> poolParent;
  PoolID testPoolId = PoolID::Currency;
  std::vector<engine::Ref<Pool::PoolElement>> parentsChangedPoolObjects;
  std::map<PoolID, std::deque<engine::Ref<engine::GameObject>>> objectPools;

 private:
  std::deque<engine::Ref<engine::GameObject>>& QueueFor(PoolID poolId);
  engine::GameObject* Grow(PoolID poolId, const engine::Vector3& position,
                           const engine::Quaternion& rotation);
  engine::GameObject* Take(PoolID poolId, const engine::Vector3& position,
                           const engine::Quaternion& rotation);
};

}  // namespace Veltrane::Managers
