/*
 * Keeps one table of 32 layer names for the whole process and turns indices and names into mask
 * bits. A name must be in the table before a mask is built from it. Masks hold bits only, so
 * renaming a layer later leaves them as they were.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

void CheckLayer(int layer, const char* what) {
  if (layer < 0 || layer >= 32)
    throw std::out_of_range(std::string(what) + ": layer " + std::to_string(layer) +
                            " is outside 0..31");
}

}  // namespace

uint32_t LayerMask::GetMask(int layer) {
  CheckLayer(layer, "LayerMask::GetMask");
  return 1u << layer;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      throw std::invalid_argument("LayerMask::GetMask: no layer is named '" + std::string(name) +
                                  "'");
    // Layers 4 and 5 give 16 | 32 = 48; a repeated name changes nothing.
    mask |= 1u << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  CheckLayer(layer, "LayerMask::LayerToName");
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  CheckLayer(layer, "LayerMask::SetLayerName");
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
