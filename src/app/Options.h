// What the command line asks of a run, and the entry that runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace veltrane::app {

struct Options {
  bool headless = false;
  std::string scene;
  int frames = 0;  // 0: until quit in a window, kHeadlessFrames headless
  int levels = 0;  // > 0: boot from the manager scene and cycle this many levels, unplayed
  int bot = 0;     // > 0: boot from the manager scene and let the bot play this many levels
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
  std::string screenshot;   // PNG of the last frame run (--frames N), written by the window
  std::string shots;        // a folder: a PNG of every screen a player sees (ShotsDriver.h)
  bool thumbnails = false;  // with shots: half-size pictures
  bool hasWindow = false;   // only checks that a window with OpenGL 3.3 can be opened
  bool debug = false;       // the debug overlay starts open
  // --window WxH: the window's size (a headless run's screen); 0: the default portrait 540x960.
  int windowWidth = 0;
  int windowHeight = 0;
  double soak = 0;  // > 0: wall-clock seconds of random input, the invariants checked each frame
  int64_t soakTrace = -1;  // with soak: the state line every frame from this frame on
  bool recordSdk = false;  // the SDK stand-in keeps every notification (the memory check's leak)
  bool heapInUse = false;  // with levels: each level's line ends with engine::HeapInUse()
};

// The largest side --window takes: the longest texture side phones and browsers take.
constexpr int kMaxWindowSide = 4096;
// Reads "WxH" (each 1 .. kMaxWindowSide) into width and height; otherwise returns why not.
std::string ParseWindowSize(const std::string& text, int& width, int& height);

// What a headless run without --frames runs.
constexpr int kHeadlessFrames = 60;

// The seed of a --shots run without --seed: the same pictures every time.
constexpr uint64_t kShotsSeed = 1;

// Exit statuses besides 0 (done) and 1 (an error, logged): the window could not be opened (2), and
// another copy is already running on the data folder (3: nothing was opened or written).
constexpr int kExitAlreadyRunning = 3;

// Runs the game as asked; returns the process exit code.
int Run(const Options& options, const char* argv0);
// Loads the scene the run starts with; false (with the error logged) when it cannot be loaded.
bool LoadStartScene(engine::Engine& engine, const std::string& scene);
// The windowed run: opens the window, then loads `scene`, so that the scene wakes with the
// screen's size and safe area in place (RunWindowed.cpp).
// `afterFrame`, when given, runs after each engine frame; the run ends when it returns false.
int RunWindowed(const Options& options, std::unique_ptr<engine::Engine> engine,
                const std::string& scene, std::function<bool()> afterFrame = {});
// Exit code 0 when a window with OpenGL 3.3 opens, else 1 with the reason on stderr.
int CheckWindow();

}  // namespace veltrane::app
