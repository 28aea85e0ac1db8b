/*
 * Clears the old field through the piece helpers, then places and parents new tiles column by
 * column.
 */
#include "gameplay/hex/HexGrid.h"

#include "gameplay/hex/HexPieces.h"
#include "platform/app/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"
#include "platform/object/Transform.h"

void HexGrid::CreateHexGrid() {
  // The count is read again on each pass, so the loop ends only because Release detaches or
  // destroys the child at once.
  while (transform().childCount() > 0)
    hexpieces::Release(transform().GetChild(transform().childCount() - 1)->gameObject());
  if (gridWidth <= 0) return;
  const float columnStep = hexWidth + xOffset;
  const float rowStep = hexHeight + yOffset;
  for (int32_t i = 0; i < gridWidth; ++i) {
    for (int32_t j = 0; j < gridHeight; ++j) {
      const float x = columnStep * static_cast<float>(i);
      // With the default sizes a row step is 2.5, so column 1 starts at z 1.25 and column 2 at 0
      // again.
      const float z = rowStep * static_cast<float>(j) + (i % 2 == 1 ? rowStep / 2.f : 0.f);
      engine::GameObject* tile = hexpieces::Take(hexagonPool, hexagonPrefab, {x, 0.f, z},
                                                 engine::math::Identity(), *this, "hexagonPrefab");
      tile->transform().SetParent(&transform(), true);
    }
  }
}

ENGINE_REGISTER(HexGrid);
