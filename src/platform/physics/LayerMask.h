// Layers and layer masks: 32 layers, a mask bit per layer, and a small table of layer names that
// the engine starts with and the game's data extends.
#pragma once

#include "platform/data/FieldMacros.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast": what queries use when no mask is given.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}    // NOLINT: a mask reads as its bits
  constexpr operator uint32_t() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }

  // The mask of one layer index (0..31; anything else throws std::out_of_range).
  static uint32_t GetMask(int layer);
  // The mask of named layers; an unknown name throws std::invalid_argument naming it.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Layer index of a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer ("" when it has none); the index must be 0..31.
  static const std::string& LayerToName(int layer);
  // Names a layer (game data: "Tiles" = 8, ...). An empty name clears it.
  static void SetLayerName(int layer, std::string name);

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LayerMask, value));
  }
};

}  // namespace engine
