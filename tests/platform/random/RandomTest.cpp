#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::Random;

namespace {

TEST(GlobalRandom, SeedReproducesAndRangesKeepTheirBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

  // The draws of a seed are fixed on every build and standard library (shuffled level orders and
  // seeded bots depend on it), and the full integer range works.
  Random::InitState(42);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(Random::Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{6, 24, 50, 62, 81, 28}));
  const int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);

  // Integers: min inclusive, max exclusive; every value of a small range turns up.
  bool seen[3] = {};
  for (int i = 0; i < 500; ++i) {
    const int v = Random::Range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 2);
    seen[v + 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";

  // Floats: both ends inclusive.
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float u = Random::value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

}  // namespace
