// Small boards, one tapped car each, with what the tap does by the game's rules. The model is
// checked against them, and so is the game itself.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "cars/CarLevelWriter.h"
#include "cars/TapRules.h"

namespace cartools_test {

struct TapCase {
  const char* what;
  cartools::Layout layout;
  int car;  // index of the tapped car
  cartools::TapOutcome expected;
};
// What a failing case prints for its parameter.
inline void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.what;
}

// A test name from the case's text up to its first ':' ("a free car" -> "a_free_car").
inline std::string TestName(const TapCase& c) {
  std::string name;
  for (const char* p = c.what; *p && *p != ':'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline std::vector<TapCase> TapBoards() {
  using cartools::Heading;
  using cartools::TapOutcome;
  return {
      {"a free car", {"", {{0.5f, 0}}, {}}, 0, TapOutcome::Escapes},
      {"a car right ahead: the probe sees it, the car backs up",
       {"", {{0.5f, 0}, {0.5f, 1.9f}}, {}},
       0,
       TapOutcome::Reverses},
      {"a car further ahead: out of probe range, the car drives and crashes",
       {"", {{0.5f, -3}, {0.5f, 1}}, {}},
       0,
       TapOutcome::Crashes},
      {"cars right ahead and right behind",
       {"", {{0.5f, -1.9f}, {0.5f, 0}, {0.5f, 1.9f, Heading::South}}, {}},
       1,
       TapOutcome::Ignored},
      {"a wall right ahead: probes see through walls, the car hits it",
       {"", {{0.5f, 0}}, {{0.5f, 1.5f}}},
       0,
       TapOutcome::Crashes},
      {"a wall in the next lane does not touch a passing car",
       {"", {{0.5f, 0}}, {{1.5f, 2.5f}}},
       0,
       TapOutcome::Escapes},
      {"a crossing car in the next row is hit on the way out",
       {"", {{0.5f, 0}, {0, 3.5f, Heading::West}}, {}},
       0,
       TapOutcome::Crashes},
  };
}

}  // namespace cartools_test
