// The shipped car levels the in-game tests play, listed once: the front-door scenario wins each
// with the solver's order, the tools test presses its blocked cars.
#pragma once

#include <string>

namespace cars_test {

inline constexpr const char* kShippedCarLevels[] = {
    "levels/cars/002.prefab",  // a first board with one car in another's way
    "levels/cars/009.prefab",  // the first peak: 16 cars, five rounds deep
};

// "Level001" for "levels/cars/001.prefab".
inline std::string ShippedLevelName(const std::string& asset) {
  const size_t slash = asset.find_last_of('/') + 1;
  return "Level" + asset.substr(slash, asset.find('.', slash) - slash);
}

}  // namespace cars_test
