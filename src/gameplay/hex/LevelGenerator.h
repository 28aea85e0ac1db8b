// Builds a board of pieces from a small pixel map: one piece per pixel whose colour is listed in
// the colour table (a designer's tool, run on demand): pooled pieces while the game runs, template
// copies outside it.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "services/PoolID.h"

#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

// One row of the colour table.
struct ColorToPrefab {
  engine::Color color;
  PoolID prefab = PoolID::Black;         // the pooled piece the running game puts down
  engine::AssetRef<engine::Prefab> obj;  // the piece copied outside the running game

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ColorToPrefab, color));
    f(ENGINE_FIELD(ColorToPrefab, prefab));
    f(ENGINE_FIELD(ColorToPrefab, obj));
  }
};

class LevelGenerator : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Texture2D> map;
  std::vector<ColorToPrefab> colormappings;
  std::vector<engine::Ref<engine::GameObject>> created;  // pieces of the last run

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LevelGenerator, map));
    f(ENGINE_FIELD(LevelGenerator, colormappings));
    f(ENGINE_FIELD(LevelGenerator, created));
  }

  // Removes the last run's pieces (pooled ones go back to their pools) and builds one per listed
  // pixel.
  void Generate();
  void GenerateTile(int x, int y);
};
