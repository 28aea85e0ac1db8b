// Layer-mask test: whether a layer's bit is set.
#pragma once

#include <cstdint>

namespace Veltrane::Extensions {

class LayerMaskExtension {
 public:
  static bool Contains(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
  }
};

}  // namespace Veltrane::Extensions
