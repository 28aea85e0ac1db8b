#include "gameplay/hex/HexPieces.h"

#include "platform/data/Instantiate.h"

namespace hexpieces {

engine::GameObject* Take(const engine::Prefab& piece, const engine::Vector3& position,
                         const engine::Quaternion& rotation) {
  return engine::Instantiate(piece, position, rotation);
}

}  // namespace hexpieces
