// Developer runs of the veltrane executable: every playground scene plays headless for 300 frames
// without an error line, and --debug starts with the debug overlay open.
#include "support/ExeRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::ExeRun;

// Runs the executable from the folder above the assets, with its saved data sent to `data`, so
// that a test run leaves the developer's own save alone.
ExeRun Veltrane(const std::string& arguments, const fs::path& data) {
  const fs::path repository = fs::path(VELTRANE_ASSETS_DIR).parent_path();
  const std::string command = "cd '" + repository.string() + "' && SDL_AUDIODRIVER=dummy " +
                              VELTRANE_EXE + " " + arguments + " --data-dir '" + data.string() +
                              "'";
  return testing_support::RunExe(command);
}

// Lists the scenes by their path below the assets folder, the form --scene is given:
// Upgrades.scene becomes "scenes/playground/Upgrades.scene". Entries with another extension are
// skipped, and the order is whatever the file system returns.
std::vector<std::string> PlaygroundScenes() {
  std::vector<std::string> scenes;
  for (const auto& entry :
       fs::directory_iterator(fs::path(VELTRANE_ASSETS_DIR) / "scenes/playground"))
    if (entry.path().extension() == ".scene")
      scenes.push_back("scenes/playground/" + entry.path().filename().string());
  return scenes;
}

TEST(PlaygroundCommand, EveryPlaygroundSceneRunsThreeHundredFramesWithoutAnError) {
  // All the scenes share this folder, so a later one starts with whatever the earlier ones saved.
  testing_support::TempFolder data;
  const std::vector<std::string> scenes = PlaygroundScenes();
  // With an empty list the loop below would pass without running anything.
  ASSERT_GE(scenes.size(), 2u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    const ExeRun run = Veltrane("--headless --frames 300 --scene " + scene, data.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The closing line names the scene and the frame count, which the exit status alone would not
    // confirm.
    EXPECT_NE(run.output.find("ran 300 frames of '" + scene + "'"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  }
}

TEST(PlaygroundCommand, DebugStartsWithTheOverlayOpen) {
  testing_support::TempFolder data;
  const ExeRun open = Veltrane("--headless --frames 3 --debug", data.path());
  EXPECT_EQ(open.exitCode, 0) << open.output;
  EXPECT_NE(open.output.find("debug overlay open"), std::string::npos) << open.output;
  // The same run without the flag must lack the line; otherwise the check above would pass even if
  // --debug did nothing.
  const ExeRun closed = Veltrane("--headless --frames 3", data.path());
  EXPECT_EQ(closed.output.find("debug overlay open"), std::string::npos) << closed.output;
}

}  // namespace
