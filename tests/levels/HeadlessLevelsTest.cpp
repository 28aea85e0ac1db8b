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
};

ExeRun RunLevels(const std::filesystem::path& dataDir, int levels) {
  const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + VELTRANE_EXE +
                              " --headless --levels " + std::to_string(levels) + " --data-dir '" +
                              dataDir.string() + "' 2>/dev/null";
  ExeRun run{-1, {}};
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, out)) {
    std::string line(buffer);
    if (line.rfind("level ", 0) == 0) run.levelLines.push_back(line.substr(0, line.size() - 1));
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

TEST(HeadlessLevelsTest, PlaysLevelsAndASecondRunContinuesFromTheStoredCounter) {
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

}  // namespace
