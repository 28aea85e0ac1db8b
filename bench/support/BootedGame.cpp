#include "support/BootedGame.h"

#include "core/MainManager.h"
#include "platform/app/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

void WithBootedGame(
    benchmark::State& state,
    const std::function<void(engine::Engine&, Veltrane::Managers::MainManager&)>& body) {
  std::string folder = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    engine::PreferenceStore store{std::filesystem::path(folder)};
    engine::SetPrefs(&store);
    engine::EngineOptions options;
    options.assetsRoot = VELTRANE_ASSETS_DIR;
    engine::Engine e(std::move(options));
    e.scenes().buildList().LoadFromFile("build.json");
    e.scenes().LoadSceneNow("ManagerScene");
    Veltrane::Managers::MainManager* root = Veltrane::Managers::MainManager::Instance();
    for (int i = 0; i < 1000 && !root->booted(); ++i) e.StepFrames(1, 1.0 / 60.0);
    body(e, *root);
    engine::SetPrefs(nullptr);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace bench
