// One incremental upgrade (a data asset): a level bought with currency 0, a value that follows a
// designer curve as the level rises, and a price that grows with every purchase. Level and price
// are stored under the item's name followed by "lvl" and "Price".
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/data/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Zk::GameMechanics::IncrementalIdle {

class UpgradeItemData : public engine::DataAsset {
 public:
  std::string name;  // prefix of the two preference keys
  float value = 0.f;
  engine::AnimationCurve valueCurve;  // weight for the progress currentLevel / maxLevel
  float minValue = 0.f;
  float maxValue = 0.f;
  int32_t currentLevel = 0;
  int32_t maxLevel = 0;  // must not be 0
  float startPrice = 0.f;
  float costPerUpdate = 0.f;
  float coefficient = 0.f;
  float fixedNumber = 0.f;          // divisor of the price step; must not be 0
  std::function<void()> OnLevelUp;  // after each purchase, when set

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(UpgradeItemData, name));
    f(ENGINE_FIELD(UpgradeItemData, value));
    f(ENGINE_FIELD(UpgradeItemData, valueCurve));
    f(ENGINE_FIELD(UpgradeItemData, minValue));
    f(ENGINE_FIELD(UpgradeItemData, maxValue));
    f(ENGINE_FIELD(UpgradeItemData, currentLevel));
    f(ENGINE_FIELD(UpgradeItemData, maxLevel));
    f(ENGINE_FIELD(UpgradeItemData, startPrice));
    f(ENGINE_FIELD(UpgradeItemData, costPerUpdate));
    f(ENGINE_FIELD(UpgradeItemData, coefficient));
    f(ENGINE_FIELD(UpgradeItemData, fixedNumber));
  }

  // Refuses a maximum level or a price divisor of 0, naming the field.
  void OnLoaded() override;

  // Reads level (default 0) and price (default startPrice) from the store, then the value.
  void Initialize();
  // Buys one level with currency 0; false at exactly maxLevel or when the price is not held.
  bool Upgrade();
  // Stores level 0 and startPrice; the fields in memory stay as they are.
  void ResetData() const;

  // currentLevel / maxLevel clamped to 0..1; 0 when maxLevel is 0.
  float Progression() const;
  // The next level's price truncated towards zero.
  int32_t CurrentPrice() const;

  std::string LevelKey() const { return name + "lvl"; }
  std::string PriceKey() const { return name + "Price"; }

  // The rounded price step bought with reaching `level` (ties to even).
  int32_t PriceStep(int32_t level) const;

 private:
  void SetLevel() const;
  void UpdateValue();

  float currentPrice = 0.f;
};

}  // namespace Zk::GameMechanics::IncrementalIdle
