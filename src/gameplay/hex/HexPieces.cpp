/*
 * Chooses between pooled pieces and template copies afresh on each call, by looking for a booted
 * root manager. Take and Release share that test, and Release also checks the piece itself, since
 * a template copy may be handed back while the pools run.
 */
#include "gameplay/hex/HexPieces.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/data/Instantiate.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "services/PoolElement.h"
#include "services/PoolingManager.h"

namespace hexpieces {

namespace {
// Found, never created: a builder run outside the game must not make a root manager.
Veltrane::Managers::PoolingManager* RunningPools() {
  auto* root = engine::FindObjectOfType<Veltrane::Managers::MainManager>();
  return root && root->booted() ? root->PoolingManager() : nullptr;
}
}  // namespace

bool PoolsRunning() {
  return RunningPools() != nullptr;
}

engine::GameObject* Take(PoolID pool, const engine::AssetRef<engine::Prefab>& outsideGame,
                         const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Component& owner, const char* field) {
  // The template is not looked at on this path, so it may be left unset for a grid built in the
  // running game.
  if (Veltrane::Managers::PoolingManager* pools = RunningPools())
    return pools->GetGameObjectById(pool, position, rotation);
  return engine::Instantiate(engine::Required(outsideGame, owner, field), position, rotation);
}

void Release(engine::GameObject& piece) {
  Veltrane::Managers::PoolingManager* pools = RunningPools();
  if (!pools || !piece.GetComponent<Veltrane::Managers::Pool::PoolElement>()) {
    engine::DestroyImmediate(&piece);
    return;
  }
  // Moving the piece out from under its old parent is what lowers that parent's child count, which
  // HexGrid's clearing loop depends on.
  piece.transform().SetParent(pools->PoolParent(), true);
  piece.SetActive(false);
}

}  // namespace hexpieces
