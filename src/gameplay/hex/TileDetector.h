// Turns a released tap into a tile selection: the tile under the pointer lifts, turns and settles,
// one tile at a time; a tap elsewhere ends the busy tile's sequence early.
#pragma once

#include "core/utility/Singleton.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"

class HexaTile;

class TileDetector : public Singleton<TileDetector> {
 public:
  engine::LayerMask layerMask;       // the tiles' layers
  engine::Ref<HexaTile> activeTile;  // the tile being lifted, turned or settled
  bool canclick = true;              // whether a released tap is acted on

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(TileDetector, layerMask));
    f(ENGINE_FIELD(TileDetector, canclick));
  }

  void Update() override;
};
