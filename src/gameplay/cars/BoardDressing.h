// BoardDressing: dresses a car board when its level starts, from the board's plate and the cars'
// paths: a road leading off the lot wherever a lane leaves it (so a leaving car drives away on it),
// with an arrow painted out; a kerb around the lot with openings at the roads and a pavement
// beyond; faint crosses where the cells of a grid board meet; trees and bushes on the grass
// around; and faint dashes along each car's way out, hidden while that car drives out. Everything
// is built once into a few static meshes; nothing here has a collider or touches the rules.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Transform;
}  // namespace engine

class BoardDressing : public engine::Behaviour {
 public:
  // Material slots of the scenery mesh, in the order of `materials`.
  enum Slot : int {
    kRoad,
    kPavement,
    kKerb,
    kPaint,
    kLeaves,
    kLeavesDark,
    kTrunk,
    kGrid,
    kSlotCount
  };

  engine::Ref<engine::Transform> board;  // the lot's plate: a unit box scaled to the board
  std::vector<std::shared_ptr<engine::Material>> materials;  // one per slot
  std::shared_ptr<engine::Material> laneMarkMaterial;
  float laneWidth = 0.95f;      // also the grid's cell
  float rim = 0.475f;           // the plate's border around the cells
  float roadLength = 40.f;      // how far each road runs off the lot
  float pavementWidth = 0.45f;  // around the lot
  float sceneryReachX = 3.5f;   // how far beside the lot trees grow
  float sceneryReachZ = 9.f;    // how far above and below it
  uint32_t scenerySeed = 7;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(BoardDressing, board));
    f(ENGINE_FIELD(BoardDressing, materials));
    f(ENGINE_FIELD(BoardDressing, laneMarkMaterial));
    f(ENGINE_FIELD(BoardDressing, laneWidth));
    f(ENGINE_FIELD(BoardDressing, rim));
    f(ENGINE_FIELD(BoardDressing, roadLength));
    f(ENGINE_FIELD(BoardDressing, pavementWidth));
    f(ENGINE_FIELD(BoardDressing, sceneryReachX));
    f(ENGINE_FIELD(BoardDressing, sceneryReachZ));
    f(ENGINE_FIELD(BoardDressing, scenerySeed));
  }

  // Runs after every object of the level has woken, so the cars and their paths are in place.
  void Start() override;
};
