/*
 * Rebuilds the board from the pixel map: Generate releases the previous pieces, then hands each
 * pixel to GenerateTile, which places and records a piece for every matching colour row.
 */
#include "gameplay/hex/LevelGenerator.h"

#include "gameplay/hex/HexPieces.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Texture2D.h"

#include <string>

void LevelGenerator::Generate() {
  // Entries whose object is gone yield null and are skipped. This runs before the map is checked,
  // so a missing map still leaves the old board cleared.
  for (const auto& piece : created)
    if (engine::GameObject* object = piece.get()) hexpieces::Release(*object);
  created.clear();
  const engine::Texture2D& pixels = engine::Required(map, *this, "map");
  for (int x = 0; x < pixels.width(); ++x)
    for (int y = 0; y < pixels.height(); ++y) GenerateTile(x, y);
}

// Every matching row makes a piece: two rows of one colour put two pieces on one spot.
void LevelGenerator::GenerateTile(int x, int y) {
  // Pixel x becomes world x and pixel y becomes world z: pixel (3, 5) puts its piece at (3, 0, 5).
  const engine::Color pixel = map->GetPixel(x, y);
  if (pixel.a == 0.f) return;
  for (size_t i = 0; i < colormappings.size(); ++i) {
    const ColorToPrefab& row = colormappings[i];
    if (!(row.color == pixel)) continue;
    const std::string field = "colormappings[" + std::to_string(i) + "].obj";
    engine::GameObject* piece =
        hexpieces::Take(row.prefab, row.obj, {static_cast<float>(x), 0.f, static_cast<float>(y)},
                        engine::math::Identity(), *this, field.c_str());
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    piece->transform().SetParent(&transform(), true);
    created.emplace_back(piece);
  }
}

ENGINE_REGISTER(LevelGenerator);
