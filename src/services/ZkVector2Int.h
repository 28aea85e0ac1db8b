// An integer 2D vector record; from floats it truncates toward zero, and additions wrap.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace Veltrane::Utility {

// Holds two 32-bit components that convert to and from the engine's float vector.
struct ZkVector2Int {
  int32_t X = 0;
  int32_t Y = 0;

  ZkVector2Int() = default;
  ZkVector2Int(int32_t x, int32_t y) : X(x), Y(y) {}
  explicit ZkVector2Int(const engine::Vector2& v) { SetFromVector2(v); }

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkVector2Int, X));
    f(ENGINE_FIELD(ZkVector2Int, Y));
  }

  engine::Vector2 GetVector2() const {
    // A float is exact for whole numbers only up to 16777216, so larger components may be rounded.
    return engine::Vector2(static_cast<float>(X), static_cast<float>(Y));
  }
  void SetFromVector2(const engine::Vector2& v) {
    // 2.7 becomes 2 and -2.7 becomes -2; the truncated value must fit in int32_t, since the cast
    // is otherwise undefined.
    X = static_cast<int32_t>(v.x);
    Y = static_cast<int32_t>(v.y);
  }
  void Add(const ZkVector2Int& added) {
    // Signed overflow would be undefined, so the sum is made unsigned: 2147483647 plus 1 gives
    // -2147483648.
    X = static_cast<int32_t>(static_cast<uint32_t>(X) + static_cast<uint32_t>(added.X));
    Y = static_cast<int32_t>(static_cast<uint32_t>(Y) + static_cast<uint32_t>(added.Y));
  }
};

}  // namespace Veltrane::Utility
