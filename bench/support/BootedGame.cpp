/*
 * Sets up a temporary folder, a preference store and an engine in that order, steps frames while
 * the manager boots, then runs the body once.
 */
#include "support/BootedGame.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "support/TempFolder.h"

#include <optional>
#include <stdexcept>

namespace bench {

void WithBootedGame(
    benchmark::State& state,
    const std::function<void(engine::Engine&, Veltrane::Managers::MainManager&)>& body) {
  // Optional, so the try covers only its creation while the folder still outlives the store and
  // engine.
  std::optional<testing_support::TempFolder> folder;
  try {
    folder.emplace("veltrane-bench");
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  {
    engine::PreferenceStore store{folder->path()};
    engine::SetPrefs(&store);
    engine::EngineOptions options;
    options.assetsRoot = VELTRANE_ASSETS_DIR;
    engine::Engine e(std::move(options));
    e.scenes().buildList().LoadFromFile("build.json");
    e.scenes().LoadSceneNow("ManagerScene");
    Veltrane::Managers::MainManager* root = Veltrane::Managers::MainManager::Instance();
    // Gives up after 1000 steps, about 16.7 s of game time.
    for (int i = 0; i < 1000 && !root->booted(); ++i) e.StepFrames(1, 1.0 / 60.0);
    body(e, *root);
    // Cleared before the store is destroyed, or the global pointer would dangle.
    engine::SetPrefs(nullptr);
  }
}

}  // namespace bench
