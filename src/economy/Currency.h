// One currency: icon, sign, amount, and whether it is stored or resets with every level.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <string>

namespace Veltrane::Managers::Currencies {

class Currency {
 public:
  engine::AssetRef<engine::Sprite> currencyImage;  // the icon the HUD and the fly effect show
  std::string currencySign;                        // appended to the amount on the HUD
  int32_t currencyAmount = 0;
  bool resetOnLevelChange = false;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(Currency, currencyImage));
    f(ENGINE_FIELD(Currency, currencySign));
    f(ENGINE_FIELD(Currency, currencyAmount));
    f(ENGINE_FIELD(Currency, resetOnLevelChange));
  }

  // Takes the index as id; a stored currency loads its amount, a per-level one hooks LevelLoaded.
  void Initialize(int32_t cId);
  // Per-level currencies: writes 0 under the key, then drops the amount to 0.
  void Reset(Veltrane::Managers::Events::EventArgs* args);
  void Earn(int32_t earningsAmount);
  void Spend(int32_t spentAmount);
  void SetPlayerPref() const;

  int32_t CurrencyId() const { return currencyId; }
  // "Currency" followed by the index: "Currency0".
  std::string Key() const;

 private:
  int32_t currencyId = 0;
};

// Two's-complement addition: amounts wrap instead of overflowing into undefined behaviour.
inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace Veltrane::Managers::Currencies
