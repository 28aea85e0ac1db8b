// The veltrane executable: parses the command line and runs the game headless or in a window.
#include "app/Options.h"

#include "platform/log/Log.h"
#include "platform/prefs/DataFolderClaim.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  veltrane::app::Options options;
  CLI::App cli{"Veltrane: car-escape and hex-tile puzzles"};
  cli.set_version_flag("--version", std::string("veltrane ") + VELTRANE_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window (tests, bots, benchmarks)");
  cli.add_option("--scene", options.scene,
                 "Scene to load, relative to the assets folder (default: the game, "
                 "scenes/ManagerScene.scene)");
  cli.add_option("--frames", options.frames, "Number of frames to run, then exit (0: until quit)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--levels", options.levels,
                 "Play this many levels through the level loop, then exit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default: XDG data folder)");
  cli.add_option("--assets", options.assetsDir, "Assets folder (default: beside the executable)");
  cli.add_option("--seed", options.seed, "Seed of the global random generator");
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of the last frame (frame N of --frames N, default 1) and exit");
  cli.add_flag("--has-window", options.hasWindow,
               "Exit with 0 when a window with OpenGL 3.3 can be opened, else 1");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (options.hasWindow) return veltrane::app::CheckWindow();
  try {
    return veltrane::app::Run(options, argv[0]);
  } catch (const engine::DataFolderInUse& e) {
    engine::log::Error(std::string(e.what()) +
                       "; quit that copy first, or start this one with another --data-dir");
    return veltrane::app::kExitAlreadyRunning;
  } catch (const std::exception& e) {
    engine::log::Error(e.what());
    return 1;
  }
}
