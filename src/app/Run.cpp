#include "app/Options.h"

#include "app/BotDriver.h"
#include "app/FirstFrameSignal.h"
#include "app/LevelsDriver.h"
#include "app/Paths.h"
#include "app/ShotsDriver.h"
#include "app/SoakDriver.h"
#include "debug/DebugOverlay.h"
#include "platform/app/Engine.h"
#include "platform/data/LoadError.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataFolderClaim.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/sdk/PublisherSdk.h"

#include <cstdlib>
#ifndef __EMSCRIPTEN__
#include "bot/Bot.h"
#endif

#include <charconv>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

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

// A data folder made for one run and removed with everything in it at the end: a --shots run
// starts from a fresh install, whatever was saved before.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (fs::temp_directory_path() / "veltrane-shots-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary data folder in " +
                               fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~FreshDataFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

std::string ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  bool ok = x != std::string::npos;
  if (ok) {
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, h);
    ok = wError == std::errc() && wEnd == text.data() + x && hError == std::errc() && hEnd == end;
  }
  if (!ok) return "'" + text + "' is not a size: give it as WIDTHxHEIGHT, as 390x844";
  if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
    return "'" + text + "': each side must be 1 .. " + std::to_string(kMaxWindowSide);
  width = w;
  height = h;
  return {};
}

bool LoadStartScene(engine::Engine& engine, const std::string& scene) {
  try {
    engine.scenes().LoadSceneNow(scene);
    return true;
  } catch (const engine::LoadError& e) {
    engine::log::Error(e.what());
    return false;
  }
}

int Run(const Options& options, const char* argv0) {
  // What the command line names is checked first: a typing error opens and writes nothing.
  const fs::path assets = AssetsFolder(options, argv0);
  CheckAssetsFolder(assets);
  const std::string scene =
      options.scene.empty() ? "scenes/ManagerScene.scene" : SceneInAssets(assets, options.scene);
  const bool shots = !options.shots.empty();
  Veltrane::Utility::Debugger::DebugOverlay::OpenAtStart(options.debug);
  // A soak without a seed picks one and reports it, so that any run can be replayed.
  Options run = options;
  if (run.soak > 0 && !run.seed) run.seed = std::random_device{}();
  if (run.seed)
    engine::Random::InitState(*run.seed);
  else if (shots)
    engine::Random::InitState(kShotsSeed);
  // Removed last, after the store and the claim on it are let go.
  std::unique_ptr<FreshDataFolder> fresh;
  if (shots) {
    fresh = std::make_unique<FreshDataFolder>();
    engine::SetDataDirectoryOverride(fresh->path());
  } else if (!options.dataDir.empty()) {
    engine::SetDataDirectoryOverride(options.dataDir);
  } else if (IsPlaygroundScene(scene)) {
    engine::SetDataDirectoryOverride(engine::DataDirectory() / kPlaygroundDataFolder);
  }
  const fs::path data = engine::DataDirectory();
  // Held to the end of the run; a second copy on the same folder stops here, before it opens or
  // writes anything (main turns the refusal into its own exit status).
#ifndef __EMSCRIPTEN__
  const engine::DataFolderClaim claim(data);
  // The store closes before the claim is let go, so the next copy never meets it half-closed.
  struct CloseStore {
    ~CloseStore() { engine::ClosePrefs(); }
  } closeStore;
  // The desktop game folds the store's log on a helper thread, so no write waits on the disk.
  engine::OpenPrefs(data, {.backgroundCheckpoints = true});
#else
  // In the browser the page keeps the game running after this call returns, so the store stays
  // open for the page's life; the page's storage is saved by the browser loop instead. The
  // browser build has one thread, so the log is folded on the game thread.
  engine::OpenPrefs(data);
#endif
  engine::EngineOptions eo;
  // Screenshots step fixed frames, so the same command gives the same picture.
  // So do soaks, so that a seed replays a run frame for frame.
  eo.clock = options.headless || !options.screenshot.empty() || shots || options.soak > 0
                 ? std::unique_ptr<engine::Clock>(new engine::ManualClock())
                 : std::unique_ptr<engine::Clock>(new engine::RealClock());
  eo.assetsRoot = assets;
  // Owned here, or by the windowed run, which in the browser keeps it past this call's return.
  auto owned = std::make_unique<engine::Engine>(std::move(eo));
  engine::Engine& engine = *owned;
  engine.scenes().buildList().LoadFromFile("build.json");
  if (options.recordSdk)
    if (auto* sdk = engine.Find<engine::PublisherSdk>()) sdk->SetRecording(true);

  // A headless run's screen; a window sets it from its drawable when it opens.
  if (options.windowWidth > 0 && options.windowHeight > 0)
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);
  if (options.levels > 0) return RunLevels(engine, options.levels, options.heapInUse);
#ifndef __EMSCRIPTEN__
  if (options.bot > 0 && options.headless && options.screenshot.empty())
    return RunBot(engine, options.bot);
#endif
  engine.scenes().buildList().Add(scene);
#ifndef __EMSCRIPTEN__
  if (options.soak > 0) return RunSoak(run, std::move(owned), scene);
#endif
  if (shots) {
    if (!LoadStartScene(engine, scene)) return 1;
    return RunShots(engine, options.shots, options.thumbnails, options.windowWidth,
                    options.windowHeight);
  }
#ifndef __EMSCRIPTEN__
  if (options.bot > 0) {
    // In a window the bot plays at the displayed frames, and the run ends with its last level.
    auto bot = std::make_unique<bot::Bot>(engine, options.bot, &std::cout);
    const int windowed =
        RunWindowed(options, std::move(owned), scene, [&bot] { return bot->AfterFrame(); });
    bot->Stop("the window closed before the bot had played every level");
    return windowed != 0 ? windowed : bot->exitCode();
  }
#endif
  if (!options.headless || !options.screenshot.empty())
    return RunWindowed(options, std::move(owned), scene);
  if (!LoadStartScene(engine, scene)) return 1;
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
