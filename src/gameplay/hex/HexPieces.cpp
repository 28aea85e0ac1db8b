#include "gameplay/hex/HexPieces.h"

#include "platform/data/Instantiate.h"

#include <stdexcept>
#include <string>

namespace hexpieces {

engine::GameObject* Take(const engine::AssetRef<engine::Prefab>& piece,
                         const engine::Vector3& position, const engine::Quaternion& rotation,
                         const char* owner) {
  if (!piece) throw std::invalid_argument(std::string(owner) + ": no piece template is set");
  return engine::Instantiate(*piece, position, rotation);
}

}  // namespace hexpieces
