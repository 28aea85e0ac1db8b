// PoolElement: the mark on the root of every pooled object; it knows its queue and returns its
// object there when deactivated (if its entry says so), except while the application quits.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "services/PoolID.h"

namespace Veltrane::Managers::Pool {

class PoolElement : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PoolElement, poolId));
    f(ENGINE_FIELD(PoolElement, goBackOnDisable));
  }

  PoolID PoolId() const { return poolId; }
  void SetPoolId(PoolID value) { poolId = value; }

  void Initialize(bool gBackOnDisable, PoolID id) {
    goBackOnDisable = gBackOnDisable;
    poolId = id;
  }
  // Hands this element's object back to the root manager's pools.
  void GoBackToPool();
  // Deactivates the own object; a target for animation and UI events.
  void Deactivator();

  void OnDisable() override;
  void OnApplicationQuit() override { isApplicationQuitting = true; }
  void OnTransformParentChanged() override;

  PoolID poolId = PoolID::Currency;
  bool goBackOnDisable = false;
  bool isApplicationQuitting = false;
};

}  // namespace Veltrane::Managers::Pool
