#include "gameplay/hex/LevelGenerator.h"

#include "gameplay/hex/HexPieces.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture2D.h"

#include <stdexcept>

void LevelGenerator::Generate() {
  for (const auto& piece : created)
    if (engine::GameObject* object = piece.get()) engine::DestroyImmediate(object);
  created.clear();
  if (!map) throw std::invalid_argument("LevelGenerator on \"" + name() + "\": no \"map\" is set");
  for (int x = 0; x < map->width(); ++x)
    for (int y = 0; y < map->height(); ++y) GenerateTile(x, y);
}

// Every matching row makes a piece: two rows of one colour put two pieces on one spot.
void LevelGenerator::GenerateTile(int x, int y) {
  const engine::Color pixel = map->GetPixel(x, y);
  if (pixel.a == 0.f) return;
  for (const ColorToPrefab& row : colormappings) {
    if (!(row.color == pixel)) continue;
    engine::GameObject* piece =
        hexpieces::Take(row.prefab, {static_cast<float>(x), 0.f, static_cast<float>(y)},
                        engine::math::Identity(), "LevelGenerator");
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    piece->transform().SetParent(&transform(), true);
    created.emplace_back(piece);
  }
}

ENGINE_REGISTER(LevelGenerator);
