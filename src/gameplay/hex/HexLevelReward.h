// A hex level's reward: when the level is won, the reward drops from the middle of the board as a
// currency piece that jumps, rests and then pops its "+" amount (or flies into the HUD), and it is
// earned at that moment, not at the win (the car levels pay at once). The win panel shows the same
// amount, counted up, without paying it again. The amount comes from a remote variable, or
// `reward` without one.
#pragma once

#include "core/events/EventArgs.h"
#include "core/events/LevelBus.h"
#include "economy/CurrencyDropElement.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "services/ScriptableVariable.h"

#include <cstdint>

class HexLevelReward : public engine::Behaviour {
 public:
  static constexpr int32_t kCurrency = 0;
  static constexpr float kDropHeight = 0.5f;  // above the board, where the pieces pop up

  engine::Ref<engine::Transform> board;  // the pieces start over the middle of its tiles
  int32_t reward = 100;                  // when no variable is set
  engine::AssetRef<IntVariable> rewardVariable;
  CurrencyDropElement look = CurrencyDropElement::Coin;
  int32_t pieces = 1;        // the reward is shared out over this many pieces
  bool flyCurrency = false;  // fly into the HUD, or pop a "+" text where the piece rested
  float jumpPower = 1.2f;
  float jumpTime = 0.35f;
  float restSeconds = 0.1f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(HexLevelReward, board));
    f(ENGINE_FIELD(HexLevelReward, reward));
    f(ENGINE_FIELD(HexLevelReward, rewardVariable));
    f(ENGINE_FIELD(HexLevelReward, look));
    f(ENGINE_FIELD(HexLevelReward, pieces));
    f(ENGINE_FIELD(HexLevelReward, flyCurrency));
    f(ENGINE_FIELD(HexLevelReward, jumpPower));
    f(ENGINE_FIELD(HexLevelReward, jumpTime));
    f(ENGINE_FIELD(HexLevelReward, restSeconds));
  }

  void Awake() override;
  void OnDestroy() override;

  // The reward of this level: the variable's value (never below 0), or `reward`.
  int32_t Reward() const;
  // LevelSuccess: starts the drops (once per level).
  void Pay(Veltrane::Managers::Events::EventArgs* args);

 private:
  engine::Vector3 DropPoint() const;
  static void ShowOnWinPanel(int32_t total);

  LevelBus bus_;
  bool paid_ = false;
};
