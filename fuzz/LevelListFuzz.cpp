// Fuzz target: any stored "LevelList" text parses into an order or is refused, never a crash, and
// an order that parses writes back to text that parses to the same order.
#include "levels/LevelList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Veltrane::Managers::Scene::LevelList;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto order = LevelList::FromJson(text, &why);
  if (!order) return why.empty() ? (std::abort(), 0) : 0;
  auto again = LevelList::FromJson(order->ToJson());
  if (!again || again->levels != order->levels) std::abort();
  return 0;
}
