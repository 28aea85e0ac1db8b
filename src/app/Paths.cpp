// Checks the assets folder and finds the scene of the command line inside it.
#include "app/Paths.h"

#include "platform/data/AssetDatabase.h"

#include <stdexcept>
#include <system_error>

namespace veltrane::app {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildList = "build.json";
constexpr const char* kSceneExtension = ".scene";
constexpr const char* kTemplateExtension = ".prefab";
constexpr const char* kSceneExample = "scenes/Showcase.scene";

// Makes the path absolute for messages, so that the reader sees where a relative one led; when
// that fails, the path is shown as given.
std::string Shown(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return "'" + (ec ? path : absolute).lexically_normal().string() + "'";
}

// `typed` as a file system path (from the current folder, or absolute), relative to the root when
// it leads inside it; empty otherwise.
std::string InsideRoot(const fs::path& root, const std::string& typed) {
  std::error_code ec;
  // Both paths have their links and dots resolved before they are compared, so a link in the root
  // that points elsewhere counts as outside. The weak form accepts a path whose last parts do not
  // exist.
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return {};
  const fs::path full = fs::weakly_canonical(fs::absolute(typed, ec), ec);
  if (ec) return {};
  const fs::path relative = full.lexically_relative(base);
  // With the root /g/assets, /g/assets/scenes/A.scene gives scenes/A.scene, while /g/other/A.scene
  // gives ../other/A.scene and is refused.
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative.generic_string();
}

}  // namespace

void CheckAssetsFolder(const fs::path& folder) {
  std::error_code ec;
  // With an error code these queries return false instead of throwing, so a folder that cannot be
  // examined is also reported by the messages here.
  if (!fs::exists(folder, ec))
    throw std::runtime_error("the assets folder " + Shown(folder) +
                             " does not exist; give the game's assets folder with --assets");
  if (!fs::is_directory(folder, ec))
    throw std::runtime_error("the assets folder " + Shown(folder) + " is not a folder");
  if (!fs::is_regular_file(folder / kBuildList, ec))
    throw std::runtime_error("the assets folder " + Shown(folder) + " has no " + kBuildList +
                             ", so it is not the game's assets folder");
}

std::string SceneInAssets(const fs::path& root, const std::string& typed) {
  const engine::AssetDatabase assets(root);
  std::string found;
  // The path relative to the root is tried first, so it wins when the same text also leads to a
  // file from the current folder.
  if (assets.Exists(typed)) {
    found = typed;
  } else if (std::string inside = InsideRoot(root, typed);
             !inside.empty() && assets.Exists(inside)) {
    found = inside;
  } else {
    throw std::runtime_error("--scene '" + typed + "': no such file in the assets folder " +
                             Shown(root) + " (give it as " + kSceneExample + ")");
  }
  const std::string extension = fs::path(found).extension().string();
  // Tested before the general check below, which would also refuse a template but without saying
  // how templates are played.
  if (extension == kTemplateExtension)
    throw std::runtime_error("--scene '" + typed +
                             "' is a level template, not a scene: templates are played through "
                             "the game's level loop (run without --scene); a scene is a " +
                             kSceneExtension + " file such as " + kSceneExample);
  if (extension != kSceneExtension)
    throw std::runtime_error("--scene '" + typed + "' is not a scene: a scene is a " +
                             kSceneExtension + " file such as " + kSceneExample);
  return found;
}

bool IsPlaygroundScene(const std::string& scene) {
  // Searching backwards from position 0 can match only at the start, so the folder's name deeper
  // in a path does not count.
  return scene.rfind(kPlaygroundScenes, 0) == 0;
}

}  // namespace veltrane::app
