#include "economy/upgrades/UpgradeItemData.h"

#include "core/MainManager.h"
#include "core/events/EventRunner.h"
#include "economy/CurrencyManager.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Zk::GameMechanics::IncrementalIdle {

namespace {
constexpr int32_t kCurrency = 0;

// A float taken as a 32-bit integer, truncated; values beyond the range stop at its ends (and a
// NaN gives 0) instead of being undefined.
int32_t ToInt32(float v) {
  if (std::isnan(v)) return 0;
  constexpr float kMax = 2147483520.f;  // the largest float below 2^31
  return static_cast<int32_t>(std::clamp(v, -2147483648.f, kMax));
}

int32_t HeldAmount() {
  return Veltrane::Managers::MainManager::Instance()
      ->CurrencyManager()
      ->At(kCurrency)
      .currencyAmount;
}
}  // namespace

void UpgradeItemData::OnLoaded() {
  if (maxLevel == 0)
    throw std::invalid_argument("upgrade item '" + name + "': maxLevel must not be 0");
  if (fixedNumber == 0.f)
    throw std::invalid_argument("upgrade item '" + name + "': fixedNumber must not be 0");
}

void UpgradeItemData::Initialize() {
  currentLevel = engine::Prefs().GetInt(LevelKey(), 0);
  currentPrice = engine::Prefs().GetFloat(PriceKey(), startPrice);
  UpdateValue();
}

bool UpgradeItemData::Upgrade() {
  // Refused only at exactly maxLevel and on the untruncated price (the button's tests differ).
  if (currentLevel == maxLevel) return false;
  if (currentPrice > static_cast<float>(HeldAmount())) return false;
  // Raises CurrencySpent at once: the HUD and every button refresh before the level changes.
  Veltrane::Managers::Events::EventRunner::SpendCurrency(kCurrency, CurrentPrice(), false);
  ++currentLevel;
  SetLevel();
  UpdateValue();
  currentPrice += static_cast<float>(PriceStep(currentLevel));
  engine::Prefs().SetFloat(PriceKey(), currentPrice);
  if (OnLevelUp) OnLevelUp();
  return true;
}

void UpgradeItemData::ResetData() const {
  // The fields in memory stay: the won level's values show until the next load reads the store.
  engine::Prefs().SetInt(LevelKey(), 0);
  engine::Prefs().SetFloat(PriceKey(), startPrice);
}

float UpgradeItemData::Progression() const {
  if (maxLevel == 0) return 0.f;
  return std::clamp(static_cast<float>(currentLevel) / static_cast<float>(maxLevel), 0.f, 1.f);
}

int32_t UpgradeItemData::CurrentPrice() const {
  return ToInt32(currentPrice);
}

int32_t UpgradeItemData::PriceStep(int32_t level) const {
  const float step = costPerUpdate * coefficient * static_cast<float>(level) / fixedNumber;
  return ToInt32(std::nearbyint(step));  // the default rounding mode sends halves to even
}

void UpgradeItemData::SetLevel() const {
  engine::Prefs().SetInt(LevelKey(), currentLevel);
}

void UpgradeItemData::UpdateValue() {
  const float progress = static_cast<float>(currentLevel) / static_cast<float>(maxLevel);
  const float weight = std::clamp(valueCurve.Evaluate(progress), 0.f, 1.f);
  value = minValue + (maxValue - minValue) * weight;
}

}  // namespace Zk::GameMechanics::IncrementalIdle

ENGINE_REGISTER(Zk::GameMechanics::IncrementalIdle::UpgradeItemData);
