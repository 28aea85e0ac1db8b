// `veltrane --shots DIR` plays the game from a fresh data folder and writes a picture of every
// screen; the same command writes the same files.
#include "platform/render/Texture2D.h"
#include "support/ExeRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kShots[] = {"01-boot", "02-car-level", "03-car-driving", "04-car-crash", "05-win",
                              "06-fail", "07-settings",  "08-hex-level",   "09-hex-win"};

using testing_support::ExeRun;

ExeRun Shots(const std::string& args) {
  // The GL driver keeps a few allocations for the whole process: leak reports would fail the run.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                              VELTRANE_EXE + " --shots " + args;
  return testing_support::RunExe(command);
}

TEST(ShotsCommand, WritesEveryScreenAndTheSameFilesEachTime) {
  testing_support::TempFolder dir;
  const fs::path first = dir.path() / "first", second = dir.path() / "second";
  const ExeRun a = Shots("'" + first.string() + "'");
  if (a.exitCode == 2 && a.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << a.output;
  ASSERT_EQ(a.exitCode, 0) << a.output;
  const ExeRun b = Shots("'" + second.string() + "'");
  ASSERT_EQ(b.exitCode, 0) << b.output;
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(first)) files += entry.is_regular_file();
  EXPECT_EQ(files, std::size(kShots));
  for (const char* name : kShots) {
    SCOPED_TRACE(name);
    const fs::path file = first / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(file));
    const auto png = engine::Texture2D::LoadPng(file.string());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 540);
    EXPECT_EQ(png->height(), 960);
    EXPECT_EQ(testing_support::ReadFile(file),
              testing_support::ReadFile(second / (std::string(name) + ".png")));
  }
  // Each screen is its own picture.
  for (size_t i = 1; i < std::size(kShots); ++i)
    EXPECT_NE(testing_support::ReadFile(first / (std::string(kShots[i - 1]) + ".png")),
              testing_support::ReadFile(first / (std::string(kShots[i]) + ".png")))
        << kShots[i - 1] << " and " << kShots[i];
}

TEST(ShotsCommand, PlaysFromItsOwnFreshDataFolderOnly) {
  testing_support::TempFolder dir;
  const ExeRun run = Shots("'" + (dir.path() / "s").string() + "' --data-dir '" +
                           (dir.path() / "d").string() + "'");
  EXPECT_GE(run.exitCode, 100) << run.output;
  EXPECT_NE(run.output.find("fresh data folder"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir.path() / "d"));
}

}  // namespace
