// List helpers: an in-place shuffle on the global random generator, a swap and a remove.
#pragma once

#include "platform/random/Random.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrane::Extensions {

class ListExtension {
 public:
  // Fisher-Yates from the end: c elements take c - 1 draws, with upper bounds c, c - 1, ..., 2.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      const int k = engine::Random::Range(0, static_cast<int>(n));
      --n;
      Swap(list, static_cast<int>(n), k);
    }
    return list;
  }

  // Throws std::out_of_range and leaves the list as it was when an index is outside it.
  template <class T>
  static void Swap(std::vector<T>& list, int indexA, int indexB) {
    const auto in = [&](int i) { return i >= 0 && static_cast<size_t>(i) < list.size(); };
    if (!in(indexA) || !in(indexB))
      throw std::out_of_range("Swap(" + std::to_string(indexA) + ", " + std::to_string(indexB) +
                              ") on a list of " + std::to_string(list.size()));
    T kept = list[static_cast<size_t>(indexA)];
    list[static_cast<size_t>(indexA)] = list[static_cast<size_t>(indexB)];
    list[static_cast<size_t>(indexB)] = kept;
  }

  // Removes the first element equal to `objToRemove`, if any, and returns `objToRemove`.
  template <class T>
  static T Zk_Remove(std::vector<T>& list, const T& objToRemove) {
    auto it = std::find(list.begin(), list.end(), objToRemove);
    if (it != list.end()) list.erase(it);
    return objToRemove;
  }
};

}  // namespace Veltrane::Extensions
