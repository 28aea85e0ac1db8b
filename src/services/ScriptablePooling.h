// The pooling asset: one entry per PoolID, in PoolID order, each with the template it copies.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace Veltrane::Managers::Pool {

struct PoolObject {
  engine::AssetRef<engine::Prefab> objectPrefab;  // its root carries a PoolElement
  std::string poolName;                           // the name of the PoolID it serves
  int objectCount = 0;                            // copies made at boot; <= 0 makes none
  bool goBackOnDisable = false;

  // Kept for the editor's change notification; it has nothing to do.
  void OnPrefabSet() {}

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(PoolObject, objectPrefab));
    f(ENGINE_FIELD(PoolObject, poolName));
    f(ENGINE_FIELD(PoolObject, objectCount));
    f(ENGINE_FIELD(PoolObject, goBackOnDisable));
  }
};

class ScriptablePooling : public engine::DataAsset {
 public:
  std::vector<PoolObject> poolObjects;  // index i serves the PoolID of value i

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ScriptablePooling, poolObjects));
  }
};

}  // namespace Veltrane::Managers::Pool
