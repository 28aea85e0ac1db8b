// What the command line asks of a run, and the entry that runs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrane::app {

struct Options {
  bool headless = false;
  std::string scene;
  int frames = 0;
  int levels = 0;  // > 0: boot from the manager scene and play this many levels
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
};

// Runs the game as asked; returns the process exit code.
int Run(const Options& options, const char* argv0);

}  // namespace veltrane::app
