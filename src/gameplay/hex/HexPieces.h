// Where the board builders and spawn points take their pieces from: a fresh copy of the piece's
// template, placed in the world. Pieces are templates until object pooling serves them.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
}

namespace hexpieces {

// The root of a new copy of `piece` at `position`.
engine::GameObject* Take(const engine::Prefab& piece, const engine::Vector3& position,
                         const engine::Quaternion& rotation);

}  // namespace hexpieces
