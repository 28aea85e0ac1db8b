/*
 * Loads and unloads scenes, either in place or through a queue that RunPendingOperations drains. A
 * queued request is checked when it is made, waits in pending_ until its due frame, then takes the
 * same route as a direct LoadSceneNow or UnloadScene. Unloading destroys the roots, picks another
 * active scene, tells the listeners and parks the record in dead_. References to an unloaded scene
 * therefore hold until RunPendingOperations empties that list.
 */
#include "platform/scene/SceneManager.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadError.h"
#include "platform/data/ObjectFactory.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Lifecycle.h"
#include "platform/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

// Turns a failed lookup into an exception at the time of the request, before anything is queued or
// unloaded.
int SceneManager::RequireBuildIndex(std::string_view nameOrPath) const {
  const int index = buildList_.IndexOf(nameOrPath);
  if (index < 0)
    throw std::invalid_argument("scene '" + std::string(nameOrPath) + "' is not in the build list");
  return index;
}

Scene* SceneManager::FindLoaded(std::string_view nameOrPath) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_ && s->path_ == nameOrPath) return s.get();
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_ && s->name_ == nameOrPath) return s.get();
  return nullptr;
}

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  const int index = RequireBuildIndex(nameOrPath);
  // Due frame 0 has always passed, so the next RunPendingOperations takes it; with no operation
  // attached, a failed load is only logged.
  pending_.push_back({Pending::Load, buildList_.PathAt(index), mode, nullptr, 0});
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  const int index = RequireBuildIndex(nameOrPath);
  auto op = std::make_shared<AsyncOperation>();
  const int64_t frame = Engine::Current().time().frameCount;
  // A request made in frame 10 is due in 11, so the run that ends frame 10 puts it back.
  pending_.push_back({Pending::Load, buildList_.PathAt(index), mode, op, frame + 1});
  return op;
}

bool SceneManager::UnloadScene(std::string_view nameOrPath) {
  Scene* s = FindLoaded(nameOrPath);
  if (!s) return false;
  DestroyScene(*s);
  return true;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
  Scene* s = FindLoaded(nameOrPath);
  if (!s) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  const int64_t frame = Engine::Current().time().frameCount;
  // A scene from CreateScene has no path, so its name is the key. The scene is looked up again
  // when due, and the operation completes even if it has gone by then.
  pending_.push_back({Pending::Unload, s->path_.empty() ? s->name_ : s->path_,
                      LoadSceneMode::Single, op, frame + 1});
  return op;
}

Scene& SceneManager::CreateScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->handle_ = nextHandle_++;
  s->loaded_ = true;
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  if (!active_) active_ = &ref;
  return ref;
}

Scene& SceneManager::LoadSceneNow(std::string_view nameOrPath, LoadSceneMode mode) {
  const int index = RequireBuildIndex(nameOrPath);
  const std::string path = buildList_.PathAt(index);
  // A scene load is a pause the player expects: fold the preference log into the database here,
  // off the frame path of ordinary frames.
  if (PreferenceStore* prefs = TryPrefs()) prefs->Checkpoint();
  // Read and check the file before touching what is loaded, so bad data changes nothing.
  auto prefab = Engine::Current().assets().Load<Prefab>(path);
  if (mode == LoadSceneMode::Single) {
    // The pointers are collected first because DestroyScene erases from scenes_, which would
    // invalidate a loop over it.
    std::vector<Scene*> loaded;
    for (auto& s : scenes_) loaded.push_back(s.get());
    for (Scene* s : loaded) DestroyScene(*s);
  }
  auto owned = std::make_unique<Scene>();
  Scene& scene = *owned;
  scene.name_ = BuildList::NameOf(path);
  scene.path_ = path;
  scene.buildIndex_ = index;
  scene.handle_ = nextHandle_++;
  // The scene is listed, marked loaded and possibly active before its objects are built, so code
  // run by the build can already find it.
  scenes_.push_back(std::move(owned));
  scene.loaded_ = true;
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  try {
    BuildOptions o;
    o.scene = &scene;
    ObjectFactory::Build(prefab->document(), path, o);
  } catch (...) {
    // Undoes the registration and frees the scene with whatever roots it has; scenes a Single load
    // has already unloaded stay gone.
    scene.loaded_ = false;
    if (active_ == &scene) active_ = nullptr;
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(),
                               [&](const auto& p) { return p.get() == &scene; }));
    if (!active_)
      for (auto& s : scenes_)
        if (s->loaded_) {
          active_ = s.get();
          break;
        }
    throw;
  }
  // Indexing and copying each callback let a listener add others: growth may move the vector, and
  // the new ones are called in this same loop.
  for (size_t i = 0; i < sceneLoaded.size(); ++i) {
    auto callback = sceneLoaded[i];
    Engine::Current().Guard(nullptr, "scene loaded", [&] { callback(scene, mode); });
  }
  return scene;
}

void SceneManager::DestroyScene(Scene& scene) {
  if (!scene.loaded_ || scene.unloading_) return;
  // Set before any object is destroyed, so lookups skip this scene and a nested call for it
  // returns at once.
  scene.unloading_ = true;
  for (GameObject* root : scene.GetRootGameObjects()) Lifecycle::DestroyObject(*root);
  scene.loaded_ = false;
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& s : scenes_)
      if (s->loaded_ && !s->unloading_) {
        active_ = s.get();
        break;
      }
  }
  for (size_t i = 0; i < sceneUnloaded.size(); ++i) {
    auto callback = sceneUnloaded[i];
    Engine::Current().Guard(nullptr, "scene unloaded", [&] { callback(scene); });
  }
  // The scene record goes away at the end of the frame with the dead objects.
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& p) { return p.get() == &scene; });
  // Only the owning pointer moves, so the Scene keeps its address and the caller's reference stays
  // usable.
  if (it != scenes_.end()) {
    dead_.push_back(std::move(*it));
    scenes_.erase(it);
  }
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.loaded_ || scene.unloading_) return false;
  active_ = &scene;
  return true;
}

int SceneManager::sceneCount() const {
  int n = 0;
  for (const auto& s : scenes_) n += (s->loaded_ && !s->unloading_) ? 1 : 0;
  return n;
}

// Counts only scenes that are loaded and not unloading: with A, an unloading B, and C, index 1 is
// C. A negative index matches nothing and throws.
Scene& SceneManager::GetSceneAt(int index) const {
  int n = 0;
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_) {
      if (n == index) return *s;
      ++n;
    }
  throw std::out_of_range("scene index " + std::to_string(index) +
                          " (loaded: " + std::to_string(n) + ")");
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_ && s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && !s->unloading_ && s->path_ == path) return s.get();
  return nullptr;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  if (object.transform().parent())
    throw std::invalid_argument("only root objects move between scenes ('" + object.name() + "')");
  Scene* from = object.scene_;
  if (from == &scene || !scene.loaded_) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it == from->roots_.end()) return;
  // Ownership is held here across the erase, which would otherwise delete the object.
  std::unique_ptr<GameObject> held = std::move(*it);
  from->roots_.erase(it);
  object.VisitHierarchy([&](GameObject& go) { go.scene_ = &scene; });
  scene.roots_.push_back(std::move(held));
}

void SceneManager::RunPendingOperations() {
  if (!pending_.empty()) {
    const int64_t frame = Engine::Current().time().frameCount;
    // Taking the queue out first means requests made by running operations land in the emptied
    // pending_ and wait for a later call.
    auto ops = std::move(pending_);
    pending_.clear();
    for (auto& op : ops) {
      if (op.dueFrame > frame) {
        pending_.push_back(std::move(op));
        continue;
      }
      if (op.kind == Pending::Load) {
        try {
          LoadSceneNow(op.path, op.mode);
        } catch (const std::exception& e) {
          log::Error(std::string("scene load failed: ") + e.what());
          if (op.operation) op.operation->Fail(e.what());
        }
      } else {
        UnloadScene(op.path);
      }
      // Has no effect after Fail, which has already marked the operation done.
      if (op.operation) op.operation->Complete();
    }
  }
  // Runs even when nothing was queued, since direct unloads fill dead_ too.
  dead_.clear();
}

void SceneManager::UnloadAll() {
  // Goes backwards and checks the index again, as each DestroyScene shortens the list and its
  // listeners may change it further.
  for (size_t i = scenes_.size(); i-- > 0;)
    if (i < scenes_.size()) DestroyScene(*scenes_[i]);
  pending_.clear();
}

}  // namespace engine
