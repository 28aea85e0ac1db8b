/*
 * Runs the built game as a separate headless process and judges it by its exit code and printed
 * lines. RunLevels builds the command, splits the output into level reports and error lines, and
 * the tests compare these with the expected counters and catalogue entries. The data folder is the
 * only thing one run hands to the next, so each test makes its own temporary one.
 */
#include "support/ExeRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A --levels run, its output read line by line.
struct LevelsRun {
  int exitCode;
  std::vector<std::string> levelLines;
  std::vector<std::string> errors;  // the log's error lines
};

// Leaving assetsDir empty omits the --assets option. The single quotes keep a path with spaces as
// one argument.
LevelsRun RunLevels(const std::filesystem::path& dataDir, int levels,
                    const std::string& assetsDir = "") {
  const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + VELTRANE_EXE +
                              " --headless --levels " + std::to_string(levels) + " --data-dir '" +
                              dataDir.string() + "'" +
                              (assetsDir.empty() ? "" : " --assets '" + assetsDir + "'");
  const testing_support::ExeRun exe = testing_support::RunExe(command);
  LevelsRun run{exe.exitCode, {}, {}};
  std::istringstream lines(exe.output);
  for (std::string line; std::getline(lines, line);) {
    // rfind with start position 0 matches only at the beginning, so a line that merely mentions a
    // level is not collected.
    if (line.rfind("level ", 0) == 0) run.levelLines.push_back(line);
    if (line.find("[error]") != std::string::npos) run.errors.push_back(line);
  }
  return run;
}

// Gives -1 when the line has another form. The pattern needs the catalogue entry right after the
// number, so "next counter 1" cannot be taken for the counter.
int CounterOf(const std::string& line) {
  std::smatch m;
  static const std::regex counter("counter (\\d+), catalogue entry (\\d+)");
  return std::regex_search(line, m, counter) ? std::stoi(m[1]) : -1;
}

TEST(HeadlessLevelsTest, CyclesLevelsAndASecondRunContinuesFromTheStoredCounter) {
  testing_support::TempFolder data;
  const LevelsRun first = RunLevels(data.path(), 3);
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.levelLines.size(), 3u);
  EXPECT_EQ(first.levelLines[0], "level 1/3: counter 0, catalogue entry 0, next counter 1");
  EXPECT_EQ(first.levelLines[2], "level 3/3: counter 2, catalogue entry 2, next counter 3");

  const LevelsRun second = RunLevels(data.path(), 3);
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.levelLines.size(), 3u);
  // The first run stored 3 as its next counter, so the same folder must yield 3, 4 and 5.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CounterOf(second.levelLines[i]), 3 + i);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "analytics.jsonl"));
}

// A level file broken by hand in a copy of the shipped assets: the game still boots, says once
// which file it skipped and why, and cycles on to the next level in its place.
TEST(HeadlessLevelsTest, ABrokenLevelFileIsSkippedAndTheGameGoesOn) {
  testing_support::TempFolder assets;
  testing_support::TempFolder data;
  std::filesystem::copy(VELTRANE_ASSETS_DIR, assets.path(),
                        std::filesystem::copy_options::recursive);
  assets.Write("levels/cars/002.prefab", "{ \"objects\": [ { \"id\": ");
  const LevelsRun run = RunLevels(data.path(), 3, assets.path().string());
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levelLines.size(), 3u);
  EXPECT_EQ(run.levelLines[0], "level 1/3: counter 0, catalogue entry 0, next counter 1");
  // Entry 1 is the broken file, so entry 2 stands in for it. The counter still advances by one,
  // which is why the next level plays entry 2 again.
  EXPECT_EQ(run.levelLines[1], "level 2/3: counter 1, catalogue entry 2, next counter 2");
  EXPECT_EQ(run.levelLines[2], "level 3/3: counter 2, catalogue entry 2, next counter 3");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("levels/cars/002.prefab: not valid JSON"), std::string::npos)
      << run.errors[0];
}

}  // namespace
