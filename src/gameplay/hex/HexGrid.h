// Lays out a rectangular field of hexagon tiles in staggered columns (a designer's tool, run on
// demand, never by the running level): pooled pieces while the game runs, template copies
// outside it.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/data/Prefab.h"
#include "platform/object/Behaviour.h"
#include "services/PoolID.h"

#include <cstdint>

class HexGrid : public engine::Behaviour {
 public:
  PoolID hexagonPool = PoolID::Black;              // the tile while the game runs
  engine::AssetRef<engine::Prefab> hexagonPrefab;  // the tile outside the running game
  int32_t gridWidth = 5;                           // columns
  int32_t gridHeight = 5;                          // tiles per column
  float hexWidth = 1.f;
  float hexHeight = 1.f;
  float xOffset = 1.5f;  // extra spacing between columns
  float yOffset = 1.5f;  // extra spacing between the tiles of a column

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(HexGrid, hexagonPool));
    f(ENGINE_FIELD(HexGrid, hexagonPrefab));
    f(ENGINE_FIELD(HexGrid, gridWidth));
    f(ENGINE_FIELD(HexGrid, gridHeight));
    f(ENGINE_FIELD(HexGrid, hexWidth));
    f(ENGINE_FIELD(HexGrid, hexHeight));
    f(ENGINE_FIELD(HexGrid, xOffset));
    f(ENGINE_FIELD(HexGrid, yOffset));
  }

  // Replaces the grid's children with a fresh field (pooled children go back to their pools);
  // odd columns sit half a step further along.
  void CreateHexGrid();
};
