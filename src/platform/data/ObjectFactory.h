// ObjectFactory: builds scene objects from a document of objects (scenes and templates), and
// writes live objects back as a document (for copies). Internal to the engine.
#pragma once

#include "platform/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;
class Scene;
class Transform;

struct BuildOptions {
  Scene* scene = nullptr;               // where root objects go (when there is no parent)
  Transform* parent = nullptr;          // parent of the root objects, keeping their local pose
  bool copyNames = false;               // append " (Clone)"... as copies are named
  std::optional<Vector3> rootPosition;  // world pose for the roots
  std::optional<Quaternion> rootRotation;
  const std::vector<Object*>* externals = nullptr;  // targets of "#<n>" references
  bool singleRoot = false;                          // templates have exactly one root
  bool flat = false;  // the document is known to place no templates (a loaded one)
};

class ObjectFactory {
 public:
  // Builds, links and activates the objects. On bad data it throws LoadError and leaves nothing
  // behind: no object is placed and no hook has run.
  static std::vector<GameObject*> Build(const nlohmann::json& document, const std::string& file,
                                        const BuildOptions& options);
  // The object and its subtree as a document; references leaving the subtree go to `externals`.
  static nlohmann::json Save(const GameObject& root, std::vector<Object*>& externals);
};

}  // namespace engine
