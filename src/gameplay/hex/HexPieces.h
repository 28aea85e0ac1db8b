// Where the board builders and spawn points take their pieces from: while the game runs (the root
// manager has booted its pools), a pooled piece by its PoolID; otherwise, as in an editing tool
// with no pools, a fresh copy of the piece's template. Pieces go back the same way.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"
#include "services/PoolID.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace hexpieces {

// Whether pooled pieces are at hand: a booted root manager with its pools.
bool PoolsRunning();

// The root of a piece at `position`: from pool `pool` while the game runs, else a copy of
// `outsideGame`. Without pools and without a template, a set-up fault of `owner`'s `field`.
engine::GameObject* Take(PoolID pool, const engine::AssetRef<engine::Prefab>& outsideGame,
                         const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Component& owner, const char* field);

// Removes a piece a builder made: a pooled one goes back under the pool parent and is switched
// off (back to its queue, as its pool entry says); any other is destroyed at once.
void Release(engine::GameObject& piece);

}  // namespace hexpieces
