#include "app/Options.h"

#include "app/FirstFrameSignal.h"
#include "app/LevelsDriver.h"
#include "app/Paths.h"
#include "platform/app/Engine.h"
#include "platform/data/LoadError.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataFolderClaim.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"

#include <filesystem>
#include <iostream>

namespace veltrane::app {
namespace fs = std::filesystem;

namespace {

fs::path AssetsFolder(const Options& o, const char* argv0) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  if (const char* env = std::getenv("VELTRANE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  const fs::path beside = (ec ? fs::path(argv0).parent_path() : exe.parent_path()) / "assets";
  if (fs::exists(beside)) return beside;
  return "assets";
}

}  // namespace

int Run(const Options& options, const char* argv0) {
  // What the command line names is checked first: a typing error opens and writes nothing.
  const fs::path assets = AssetsFolder(options, argv0);
  CheckAssetsFolder(assets);
  const std::string scene =
      options.scene.empty() ? "scenes/ManagerScene.scene" : SceneInAssets(assets, options.scene);
  if (options.seed) engine::Random::InitState(*options.seed);
  if (!options.dataDir.empty()) engine::SetDataDirectoryOverride(options.dataDir);
  const fs::path data = engine::DataDirectory();
  // Held to the end of the run; a second copy on the same folder stops here, before it opens or
  // writes anything (main turns the refusal into its own exit status).
  const engine::DataFolderClaim claim(data);
  // The store closes before the claim is let go, so the next copy never meets it half-closed.
  struct CloseStore {
    ~CloseStore() { engine::ClosePrefs(); }
  } closeStore;
  // The desktop game folds the store's log on a helper thread, so no write waits on the disk.
  engine::OpenPrefs(data, {.backgroundCheckpoints = true});
  engine::EngineOptions eo;
  // Screenshots step fixed frames, so the same command gives the same picture.
  eo.clock = options.headless || !options.screenshot.empty()
                 ? std::unique_ptr<engine::Clock>(new engine::ManualClock())
                 : std::unique_ptr<engine::Clock>(new engine::RealClock());
  eo.assetsRoot = assets;
  engine::Engine engine(std::move(eo));
  engine.scenes().buildList().LoadFromFile("build.json");

  if (options.levels > 0) return RunLevels(engine, options.levels);
  engine.scenes().buildList().Add(scene);
  try {
    engine.scenes().LoadSceneNow(scene);
  } catch (const engine::LoadError& e) {
    engine::log::Error(e.what());
    return 1;
  }
  if (!options.headless || !options.screenshot.empty()) return RunWindowed(options, engine);
  const int frames = options.frames > 0 ? options.frames : kHeadlessFrames;
  constexpr double kHeadlessFrame = 1.0 / 60.0;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    engine.StepFrames(1, kHeadlessFrame);
    SignalFirstFrame();
  }
  engine::log::Info("ran " + std::to_string(engine.time().frameCount) + " frames of '" + scene +
                    "'");
  return 0;
}

}  // namespace veltrane::app
