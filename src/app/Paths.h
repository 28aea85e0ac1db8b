// Where a run's assets and scene are, checked before anything is opened or written.
#pragma once

#include <filesystem>
#include <string>

namespace veltrane::app {

// Throws std::runtime_error naming `folder` when it does not exist, is not a folder, or has no
// build.json (then it is not the game's assets folder).
void CheckAssetsFolder(const std::filesystem::path& folder);

// The scene `typed` asks for, as a path relative to the assets folder `root`. Accepted: a path
// relative to the root ("scenes/Showcase.scene"), or a path from the current folder or an
// absolute one that leads into the root ("assets/scenes/Showcase.scene" typed in the repository).
// The result is checked like every asset path, so nothing outside the root is ever read. Throws
// std::runtime_error naming the path when it is no scene file inside the root; a level template
// (".prefab") is named as such.
std::string SceneInAssets(const std::filesystem::path& root, const std::string& typed);

// The playground scenes live in this folder of the assets ("scenes/playground/CurrencyDrop.scene")
// and keep their saved data in this folder below the game's, so trying one (earning coins, buying
// upgrades) never touches the saved game.
inline constexpr const char* kPlaygroundScenes = "scenes/playground/";
inline constexpr const char* kPlaygroundDataFolder = "playground";
// Whether `scene`, as SceneInAssets returns it, is a playground scene.
bool IsPlaygroundScene(const std::string& scene);

}  // namespace veltrane::app
