// The one catalogue of both puzzles: the hex list woven into the car levels, and the shipped
// catalogue kept as the catalogue step writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hex/BoardChecks.h"
#include "hex/Catalogue.h"
#include "hex/HexLevelReader.h"
#include "support/TempFolder.h"

namespace {

using hextools::CatalogueMix;
using hextools::MixLevels;
using Levels = std::vector<std::string>;

Levels Named(const char* prefix, int count) {
  Levels levels;
  for (int i = 1; i <= count; ++i) levels.push_back(prefix + std::to_string(i));
  return levels;
}

TEST(HexCatalogue, HexLevelsComeThirdAndThenOneInFour) {
  struct Case {
    const char* what;
    int cars, hexes;
    CatalogueMix mix;
    Levels want;
  };
  const Case cases[] = {
      {"the shipped spacing",
       8,
       3,
       {},
       {"c1", "c2", "h1", "c3", "c4", "c5", "h2", "c6", "c7", "c8", "h3"}},
      {"more hex levels than the cars can space: the rest follow",
       4,
       3,
       {},
       {"c1", "c2", "h1", "c3", "c4", "h2", "h3"}},
      {"more car levels: the rest follow", 5, 1, {}, {"c1", "c2", "h1", "c3", "c4", "c5"}},
      {"no car levels", 0, 2, {}, {"h1", "h2"}},
      {"no hex levels", 2, 0, {}, {"c1", "c2"}},
      {"first, then every other", 3, 3, {0, 2}, {"h1", "c1", "h2", "c2", "h3", "c3"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MixLevels(Named("c", c.cars), Named("h", c.hexes), c.mix), c.want) << c.what;
  EXPECT_THROW(MixLevels({}, {}, {0, 0}), std::invalid_argument);
}

// The catalogue step run again on the shipped assets changes nothing: the catalogue holds every
// car and hex level in the woven order, and a run over its own output gives the same file.
TEST(HexCatalogue, TheShippedCatalogueIsTheCatalogueStepsOutput) {
  namespace fs = std::filesystem;
  const fs::path shipped(VELTRANE_ASSETS_DIR);
  testing_support::TempFolder assets;
  for (const char* folder : {"data", "levels", "kits"})
    fs::copy(shipped / folder, assets.path() / folder, fs::copy_options::recursive);
  const std::string before = testing_support::ReadFile(shipped / "data/LevelManager.asset");

  const hextools::CatalogueResult result =
      hextools::WriteMixedCatalogue(assets.path().string(), "data/HexLevelManager.asset", {});
  EXPECT_EQ(testing_support::ReadFile(assets.path() / "data/LevelManager.asset"), before)
      << "rerun scripts/hexlevels (or veltrane_hex catalogue) after changing a level list";
  hextools::WriteMixedCatalogue(assets.path().string(), "data/HexLevelManager.asset", {});
  EXPECT_EQ(testing_support::ReadFile(assets.path() / "data/LevelManager.asset"), before);

  EXPECT_GE(result.hexes, 40u);
  EXPECT_GE(result.cars, 120u);
  EXPECT_EQ(result.levels.size(), result.cars + result.hexes);
  // One level in four a hex board from the third on, across the whole catalogue: the car levels
  // last to the end, so no run of hex boards closes it.
  for (size_t i = 0; i < result.levels.size(); ++i)
    EXPECT_EQ(result.levels[i].rfind("levels/hex/", 0) == 0, i >= 2 && (i - 2) % 4 == 0)
        << "level " << i + 1 << ": " << result.levels[i];
  // A gentle hex board among the first five: its roads alone, kerbs aside, decide it.
  size_t firstHex = 0;
  while (firstHex < result.levels.size() && result.levels[firstHex].rfind("levels/hex/", 0) != 0)
    ++firstHex;
  ASSERT_LT(firstHex, 5u);
  const hextools::HexBoard gentle =
      hextools::LoadHexLevel((shipped / result.levels[firstHex]).string());
  EXPECT_EQ(hextools::FindOtherJoinedState(gentle, hextools::JoinRule::RoadsAlone).verdict,
            hextools::OtherJoinedState::Verdict::Unique);
}

// The car levels' order given to the catalogue step replaces the one the catalogue lists; a hex
// board given as a car level is refused, naming it, and the catalogue is left as it was.
TEST(HexCatalogue, TakesTheCarLevelsOrderWhenGiven) {
  namespace fs = std::filesystem;
  const fs::path shipped(VELTRANE_ASSETS_DIR);
  testing_support::TempFolder assets;
  for (const char* folder : {"data", "levels", "kits"})
    fs::copy(shipped / folder, assets.path() / folder, fs::copy_options::recursive);
  const Levels cars = {"levels/cars/003.prefab", "levels/cars/001.prefab", "levels/cars/002.prefab",
                       "levels/cars/004.prefab"};
  const hextools::CatalogueResult result =
      hextools::WriteMixedCatalogue(assets.path().string(), "data/HexLevelManager.asset", {}, cars);
  EXPECT_EQ(result.cars, 4u);
  ASSERT_GE(result.levels.size(), 7u);
  EXPECT_EQ(Levels(result.levels.begin(), result.levels.begin() + 7),
            (Levels{"levels/cars/003.prefab", "levels/cars/001.prefab", "levels/hex/001.prefab",
                    "levels/cars/002.prefab", "levels/cars/004.prefab", "levels/hex/002.prefab",
                    "levels/hex/003.prefab"}));

  const std::string before = testing_support::ReadFile(assets.path() / "data/LevelManager.asset");
  try {
    hextools::WriteMixedCatalogue(assets.path().string(), "data/HexLevelManager.asset", {},
                                  Levels{"levels/cars/001.prefab", "levels/hex/001.prefab"});
    ADD_FAILURE() << "a hex board was taken as a car level";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("levels/hex/001.prefab is a hex board"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(testing_support::ReadFile(assets.path() / "data/LevelManager.asset"), before);
}

}  // namespace
