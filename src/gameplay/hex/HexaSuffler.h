// The board root: turns its tiles away from home when the level starts, and judges the board
// solved once every child is back at its home rotation.
#pragma once

#include "core/events/LevelBus.h"

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

class HexaSuffler : public engine::Behaviour {
 public:
  // Not the tiles' 60-degree step: with the default multipliers no tile starts at home.
  static constexpr float kShuffleStepDegrees = 120.f;
  static constexpr float kHomeDegrees = 0.01f;

  std::vector<engine::Ref<engine::GameObject>> tiles;  // still to be shuffled
  std::vector<int32_t> ints{1, 2, 4, 5};               // turn multipliers

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(HexaSuffler, tiles));
    f(ENGINE_FIELD(HexaSuffler, ints));
  }

  void Awake() override;
  void OnDestroy() override;
  void Suffle();  // a random turn for every tile in `tiles`, which ends empty
  void CheckWinState(Veltrane::Managers::Events::EventArgs* args);  // bus handler

  // Degrees between a child's local rotation and home.
  static float AngleFromHome(const engine::Transform& child);

 private:
  int32_t GetRandom() const;
  LevelBus bus_;
};
