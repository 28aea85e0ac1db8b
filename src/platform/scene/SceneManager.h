// Scene loading and unloading: direct (done at the end of the frame) or asynchronous (done a frame
// or more later), single (replaces every loaded scene) or additive.
#pragma once

#include "platform/routine/AsyncOperation.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  BuildList& buildList() { return buildList_; }

  // Direct load: the scene is in place at the end of this frame. Throws std::invalid_argument
  // for a scene that is not in the build list.
  void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  // Asynchronous load: the operation completes at the end of the next frame.
  AsyncOperationPtr LoadSceneAsync(std::string_view nameOrPath,
                                   LoadSceneMode mode = LoadSceneMode::Single);
  // Direct unload: the scene's objects are destroyed at once. Returns false if it is not loaded.
  bool UnloadScene(std::string_view nameOrPath);
  // Asynchronous unload: completes at the end of the next frame; nullptr if it is not loaded.
  AsyncOperationPtr UnloadSceneAsync(std::string_view nameOrPath);

  // Loads a scene in place at once (used at start-up and by tests).
  Scene& LoadSceneNow(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  // A new, empty, loaded scene (not from a file).
  Scene& CreateScene(std::string name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene& scene);
  int sceneCount() const;
  Scene& GetSceneAt(int index) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByPath(std::string_view path) const;
  // Moves a root object (with its children) to another loaded scene.
  void MoveGameObjectToScene(GameObject& object, Scene& scene);

  // Called after a scene has been loaded and its objects awoken.
  std::vector<std::function<void(Scene&, LoadSceneMode)>> sceneLoaded;
  std::vector<std::function<void(Scene&)>> sceneUnloaded;

  // The engine runs queued operations at the end of each frame.
  void RunPendingOperations();
  // Destroys every scene (engine shutdown).
  void UnloadAll();

 private:
  struct Pending {
    enum Kind { Load, Unload } kind;
    std::string path;
    LoadSceneMode mode;
    AsyncOperationPtr operation;
    int64_t dueFrame;
  };
  Scene* FindLoaded(std::string_view nameOrPath) const;
  int RequireBuildIndex(std::string_view nameOrPath) const;
  void DestroyScene(Scene& scene);

  BuildList buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Scene>> dead_;  // unloaded this frame; freed at its end
  std::vector<Pending> pending_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine
