// What the veltrane executable answers to command lines a user gets wrong (and a few right): one
// clear message, a status that says it failed, and nothing opened or written before the check.
#include "platform/prefs/DataFolderClaim.h"
#include "support/ExeRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::ExeRun;

// Runs the executable through a shell with `folder` as its working directory, so relative paths in
// the arguments start there. The dummy audio driver lets it run without a sound device.
// `arguments` goes into the shell line unchanged, so callers must quote paths themselves.
ExeRun Veltrane(const std::string& arguments, const fs::path& folder) {
  const std::string command =
      "cd '" + folder.string() + "' && SDL_AUDIODRIVER=dummy " + VELTRANE_EXE + " " + arguments;
  return testing_support::RunExe(command);
}

// Counts the places where `part` starts. The search moves on by one character, so overlapping
// matches count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(CommandLine, AnswersEachCaseWithOneClearMessageAndItsExitStatus) {
  // The runs start in the folder above the assets, which is why one row can name its scene
  // "assets/scenes/Showcase.scene" and expect it reported as 'scenes/Showcase.scene'.
  const fs::path repository = fs::path(VELTRANE_ASSETS_DIR).parent_path();
  testing_support::TempFolder temp;
  // One command line and what its run must show: each text in `says` has to appear in the output
  // and none of those in `never` may. A row that leaves writesData out also demands that no data
  // folder exists afterwards.
  struct Case {
    std::string arguments;
    int exitCode;
    std::vector<std::string> says;
    std::vector<std::string> never = {};
    bool writesData = false;     // whether the run may create the data folder
    bool holdTheFolder = false;  // another copy holds the data folder meanwhile
  };
  // Nothing creates this folder, so the assets check has to fail, and its message must quote this
  // exact path.
  const std::string missing = (temp.path() / "missing").string();
  // In these rows status 105 goes with a bad option value or an option that --scene rules out, 108
  // with --bot beside --levels, 1 with an assets folder or scene that cannot be used, and 3 with a
  // data folder already in use. A new row needs writesData set if its run gets as far as saving,
  // or the folder check below fails.
  const std::vector<Case> cases = {
      {"--frames -3", 105, {"--frames: '-3' is below 0"}, {"179769313486231570"}},
      {"--levels 99999999999", 105, {"--levels: '99999999999' is too large (at most 2147483647)"}},
      {"--window 390", 105, {"--window: '390' is not a size: give it as WIDTHxHEIGHT"}},
      {"--window 390x0", 105, {"--window: '390x0': each side must be 1 .. 4096"}},
      {"--headless --assets '" + missing + "'",
       1,
       {"the assets folder '" + missing + "' does not exist"},
       {"build.json"}},
      {"--headless --scene levels/cars/001.prefab",
       1,
       {"'levels/cars/001.prefab' is a level template, not a scene"},
       {"Exception"}},
      {"--headless --levels 2 --scene scenes/Demo.scene",
       105,
       {"--levels: cannot be used with --scene"},
       {"level 1/2"}},
      {"--headless --bot 2 --scene scenes/Demo.scene",
       105,
       {"--bot: cannot be used with --scene"},
       {"level 1/2"}},
      {"--headless --bot 1 --levels 1", 108, {"--levels excludes --bot"}, {"level 1/1"}},
      {"--headless --bot 2",
       0,
       {"level 1/2 \"Cars 001\" (catalogue entry 0): won, 2 taps, par 2",
        "level 2/2 \"Cars 002\" (catalogue entry 1): won, 3 taps, par 3", "2 levels in ",
        "levels per second; 2 won, 0 not, 0 faults"},
       {"[error]", "fault:"},
       true},
      {"--headless --frames 2 --scene ../../../../etc/passwd",
       1,
       {"--scene '../../../../etc/passwd': no such file in the assets folder"}},
      {"--headless --frames 2 --scene assets/scenes/Showcase.scene",
       0,
       {"ran 2 frames of 'scenes/Showcase.scene'"},
       {"[error]"},
       true},
      {"--headless", 0, {"ran 60 frames of 'scenes/ManagerScene.scene'"}, {}, true},
      {"--headless --frames 1", 3, {"already running on this data folder"}, {}, true, true},
      {"--help",
       0,
       {"--headless", "runs 60 frames", "--levels", "skipping play", "--bot",
        "assets/scenes/Showcase.scene", "Exit status:"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.arguments);
    // Each row gets a folder of its own (data0, data1 and so on), so files left by one run cannot
    // affect the checks of the next.
    const fs::path data = temp.path() / ("data" + std::to_string(i));
    // Declared outside the `if` so that the claim is held until the end of the iteration, while
    // the command runs and while the folder is listed.
    std::unique_ptr<engine::DataFolderClaim> other;
    if (c.holdTheFolder) {
      fs::create_directories(data);
      other = std::make_unique<engine::DataFolderClaim>(data);
    }
    const ExeRun run = Veltrane(c.arguments + " --data-dir '" + data.string() + "'", repository);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& part : c.says)
      EXPECT_NE(run.output.find(part), std::string::npos) << "missing \"" << part << "\" in:\n"
                                                          << run.output;
    for (const std::string& part : c.never)
      EXPECT_EQ(run.output.find(part), std::string::npos) << "unwanted \"" << part << "\" in:\n"
                                                          << run.output;
    // A failing run may log one error line at most; none is accepted too, since the message itself
    // is checked through `says`.
    if (c.exitCode != 0) {
      EXPECT_LE(Count(run.output, "[error]"), 1u) << run.output;
    }
    // The row that holds the folder sets writesData as well, because the test creates that folder
    // itself and its presence says nothing about the program.
    if (!c.writesData) {
      EXPECT_FALSE(fs::exists(data)) << "the data folder was made before the check";
    }
    if (c.holdTheFolder) {
      // The claim made by `other` accounts for this one file. Comparing the whole listing makes
      // any further entry fail the test, whatever its name.
      const std::vector<fs::path> kept{data / engine::DataFolderClaim::kFileName};
      std::vector<fs::path> found(fs::directory_iterator(data), fs::directory_iterator{});
      EXPECT_EQ(found, kept) << "the second copy wrote into the folder";
    }
  }
}

// A playground scene keeps its saved data in a folder of its own below the game's, so trying one
// never touches the saved game; a data folder given on the command line is used as it is.
TEST(CommandLine, APlaygroundSceneKeepsItsSavedDataBesideTheGames) {
  const fs::path repository = fs::path(VELTRANE_ASSETS_DIR).parent_path();
  testing_support::TempFolder temp;
  const fs::path game = temp.path() / "game";
  const std::string scene = " --headless --frames 300 --scene scenes/playground/Upgrades.scene";
  // The child process inherits this variable, so the first run takes its data folder from it and
  // not from the command line. The final 1 replaces a value that is already set.
  setenv("VELTRANE_DATA_DIR", game.c_str(), 1);
  ExeRun run = Veltrane(scene, repository);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("ran 300 frames of 'scenes/playground/Upgrades.scene'"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  // The save must land in the subfolder, and the next check makes sure that none was written where
  // the game's own would be.
  EXPECT_TRUE(fs::exists(game / "playground" / "prefs.db"));
  EXPECT_FALSE(fs::exists(game / "prefs.db"));

  const fs::path given = temp.path() / "given";
  // The variable is still set during this run, so the checks also show that --data-dir wins over
  // it.
  run = Veltrane(scene + " --data-dir '" + given.string() + "'", repository);
  // setenv changed this test process itself, so without this the later tests and the programs they
  // start would see the folder too.
  unsetenv("VELTRANE_DATA_DIR");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(given / "prefs.db"));
  EXPECT_FALSE(fs::exists(given / "playground"));
}

}  // namespace
