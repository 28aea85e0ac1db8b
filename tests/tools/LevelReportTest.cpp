// The difficulty report: the catalogue's order, the stored par, and which levels fail the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "cars/GridBoard.h"
#include "cars/LevelReport.h"
#include "support/TempFolder.h"
#include "tools/GridBoards.h"

namespace {

using cartools::Heading;

// Serialises a board and, if asked, slips a par in right after the LevelController's type. The par
// is raw JSON text, so a case can pass 3 or a quoted "two". The search text must match the
// writer's output exactly: if it is not found, replace throws std::out_of_range.
std::string Level(const cartools::GridBoard& board, const char* par = nullptr) {
  std::string json = cartools::WriteGridBoard(board);
  if (par) {
    const std::string controller = "{\"type\":\"LevelController\",";
    json.replace(json.find(controller), controller.size(), controller + "\"par\":" + par + ",");
  }
  return json;
}

// The words of the first line of `text` that holds `word` as a word.
std::vector<std::string> Words(const std::string& text, const std::string& word) {
  // Splitting on whitespace makes the match a whole word, so looking for "par.prefab" passes over
  // "wrong-par.prefab". With no match the result is empty.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    for (const std::string& w : words)
      if (w == word) return words;
  }
  return {};
}

// Two cars nose to tail: par 2.
cartools::GridBoard Queue() {
  // One car blocks the other, so depth is 2, with one free car and one wrong first tap; the
  // expected report row for par.prefab relies on these numbers.
  return cartools_test::Board({{{2, 0}, Heading::North, 2}, {{2, 2}, Heading::North, 2}});
}

// The car levels in the plan's order, the hex boards between them set aside for the hex tools.
TEST(LevelReport, ReadsTheShippedCatalogueInOrder) {
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(VELTRANE_ASSETS_DIR);
  ASSERT_GE(catalogue.levels.size(), 120u);
  for (size_t i = 0; i < catalogue.levels.size(); ++i) {
    std::string number = std::to_string(i + 1);
    // Pads to three digits: "7" gets two zeros and becomes "007". The min keeps the unsigned
    // subtraction from wrapping once a number has more than three digits.
    number.insert(0, 3 - std::min<size_t>(3, number.size()), '0');
    EXPECT_EQ(catalogue.levels[i], "levels/cars/" + number + ".prefab");
  }
  EXPECT_GE(catalogue.hexLevels.size(), 40u);
  for (const std::string& level : catalogue.hexLevels)
    EXPECT_EQ(level.rfind("levels/hex/", 0), 0u) << level;
  EXPECT_EQ(catalogue.loopStartIndex, 3);  // after the three gentle levels
}

// The report that CTest runs over the catalogue checks every shipped car level only if the
// catalogue lists every one of them.
TEST(LevelReport, TheCatalogueListsEveryShippedCarLevel) {
  const cartools::Catalogue catalogue = cartools::ReadCatalogue(VELTRANE_ASSETS_DIR);
  const std::set<std::string> listed(catalogue.levels.begin(), catalogue.levels.end());
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VELTRANE_ASSETS_DIR) + "/levels/cars")) {
    if (entry.path().extension() != ".prefab") continue;
    ++files;
    EXPECT_TRUE(listed.count("levels/cars/" + entry.path().filename().string()))
        << entry.path().filename() << " is not in the catalogue";
  }
  // Without a lower bound, an empty folder would pass the loop with nothing checked.
  EXPECT_GE(files, 120);
}

TEST(LevelReport, ChecksTheBudgetAndTheStoredPar) {
  testing_support::TempFolder dir;
  const struct {
    const char* name;
    std::string text;
    bool fails;
    const char* message;  // in the report, or "" for none
    // Rows that omit this accept a level with no par; when it is true, a missing par is a failure
    // too.
    bool parRequired = false;
  } cases[] = {
      {"plain.prefab", Level(Queue()), false, ""},
      {"par.prefab", Level(Queue(), "2"), false, ""},
      {"wrong-par.prefab", Level(Queue(), "3"), true,
       "FAIL wrong-par.prefab: stores par 3 but the solver's par is 2"},
      {"head-on.prefab",
       Level(cartools_test::Board({{{2, 0}, Heading::North, 2}, {{2, 5}, Heading::South, 2}})),
       true, "FAIL head-on.prefab: cannot be cleared (2 cars wait for one another or a wall)"},
      {"bad-par.prefab", Level(Queue(), "\"two\""), true,
       "the LevelController's \"par\" is not a whole number from 1 to 1000: \"two\""},
      {"broken.prefab", "{ \"objects\": [", true, "broken.prefab is not valid JSON"},
      {"required.prefab", Level(Queue()), true,
       "FAIL required.prefab: stores no par (the solver's par is 2)", true},
      {"required-par.prefab", Level(Queue(), "2"), false, "", true},
  };
  std::vector<cartools::ReportRow> rows;
  for (const auto& c : cases) {
    // The report shows the short name passed here, not the temporary path. Even the broken JSON
    // must come back as a failing row, not as an exception that ends the run.
    rows.push_back(
        cartools::MeasureLevelFile(dir.Write(c.name, c.text).string(), c.name, c.parRequired));
    EXPECT_EQ(rows.back().Fails(), c.fails) << c.name;
  }
  // These indices follow the order of the cases table: 0 is plain.prefab and 1 is par.prefab, so a
  // new case belongs after them.
  EXPECT_EQ(rows[1].storedPar, 2);
  EXPECT_EQ(rows[0].storedPar, std::nullopt);

  const std::string report = cartools::FormatReport(rows, 2);
  // An empty message is found at position 0 of any report, so passing rows need no special case
  // here.
  for (const auto& c : cases) EXPECT_NE(report.find(c.message), std::string::npos) << c.message;
  // # level cars par depth wrong free stuck budget in-budget stored-par
  EXPECT_EQ(
      Words(report, "par.prefab"),
      (std::vector<std::string>{"2", "par.prefab", "2", "2", "2", "1", "1", "0", "6", "yes", "2"}));
  // Counted from zero, word 9 is the in-budget column. Using at() turns a missing row into an
  // exception instead of a read past the end.
  EXPECT_EQ(Words(report, "head-on.prefab").at(9), "NO");
  // The name must follow "FAIL " directly, so the expected "FAIL wrong-par.prefab" line does not
  // trip this.
  EXPECT_EQ(report.find("FAIL par.prefab"), std::string::npos);
  EXPECT_EQ(report.find("FAIL plain.prefab"), std::string::npos);
}

// An instance override keeps its components in an object keyed by type, while a plain object lists
// them in an array with a "type" field; the par must be found in both shapes. A level without one
// gives nullopt, but a par of 0, below the allowed 1, throws.
TEST(LevelReport, ReadsAParGivenAsAnInstanceOverride) {
  const std::string level =
      "{ \"objects\": [ { \"id\": \"level\", \"template\": {\"asset\": \"kits/cars/Level.prefab\"},"
      " \"overrides\": { \"root\": { \"components\": { \"LevelController\": { \"par\": 24 } } } } "
      "} "
      "] }";
  EXPECT_EQ(cartools::ReadStoredPar(level, "kit.prefab"), 24);
  EXPECT_EQ(cartools::ReadStoredPar("{ \"objects\": [] }", "empty.prefab"), std::nullopt);
  EXPECT_THROW(
      cartools::ReadStoredPar("{ \"objects\": [ {\"id\": \"l\", \"components\": [ {\"type\": "
                              "\"LevelController\", \"par\": 0} ] } ] }",
                              "zero.prefab"),
      cartools::CarLevelError);
}

// The three boards have depths 1, 2 and 1, so the row for depth 2 is marked only in the middle
// column and the row for depth 1 in all three.
TEST(LevelReport, DrawsTheDepthOverTheOrder) {
  testing_support::TempFolder dir;
  std::vector<cartools::ReportRow> rows;
  const cartools::GridBoard boards[] = {
      cartools_test::Board({{{2, 3}, Heading::North, 2}}),
      Queue(),
      cartools_test::Board({{{2, 3}, Heading::North, 2}}),
  };
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = "level-" + std::to_string(i) + ".prefab";
    rows.push_back(cartools::MeasureLevelFile(dir.Write(name, Level(boards[i])).string(), name));
  }
  // The 1 counts from zero: it puts the caret under the second column.
  const std::string report = cartools::FormatReport(rows, 1);
  // Trailing spaces are part of the expected text, since each chart row is padded to the full
  // three columns.
  EXPECT_NE(report.find("   2 | # \n   1 |###\n     +---\n      1  \n       ^\n"),
            std::string::npos)
      << report;
}

}  // namespace
