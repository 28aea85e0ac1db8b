#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

struct ExeRun {
  int exitCode;
  std::vector<std::string> levelLines;
  std::vector<std::string> errors;  // the log's error lines
};

ExeRun RunLevels(const std::filesystem::path& dataDir, int levels,
                 const std::string& assetsDir = "") {
  const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + VELTRANE_EXE +
                              " --headless --levels " + std::to_string(levels) + " --data-dir '" +
                              dataDir.string() + "'" +
                              (assetsDir.empty() ? "" : " --assets '" + assetsDir + "'") + " 2>&1";
  ExeRun run{-1, {}, {}};
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (line.rfind("level ", 0) == 0) run.levelLines.push_back(line.substr(0, line.size() - 1));
    if (line.find("[error]") != std::string::npos) run.errors.push_back(line);
  }
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int CounterOf(const std::string& line) {
  std::smatch m;
  static const std::regex counter("counter (\\d+), catalogue entry (\\d+)");
  return std::regex_search(line, m, counter) ? std::stoi(m[1]) : -1;
}

TEST(HeadlessLevelsTest, CyclesLevelsAndASecondRunContinuesFromTheStoredCounter) {
  testing_support::TempFolder data;
  const ExeRun first = RunLevels(data.path(), 3);
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.levelLines.size(), 3u);
  EXPECT_EQ(first.levelLines[0], "level 1/3: counter 0, catalogue entry 0, next counter 1");
  EXPECT_EQ(first.levelLines[2], "level 3/3: counter 2, catalogue entry 2, next counter 3");

  const ExeRun second = RunLevels(data.path(), 3);
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.levelLines.size(), 3u);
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
  const ExeRun run = RunLevels(data.path(), 3, assets.path().string());
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.levelLines.size(), 3u);
  EXPECT_EQ(run.levelLines[0], "level 1/3: counter 0, catalogue entry 0, next counter 1");
  EXPECT_EQ(run.levelLines[1], "level 2/3: counter 1, catalogue entry 2, next counter 2");
  EXPECT_EQ(run.levelLines[2], "level 3/3: counter 2, catalogue entry 2, next counter 3");
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("levels/cars/002.prefab: not valid JSON"), std::string::npos)
      << run.errors[0];
}

}  // namespace
