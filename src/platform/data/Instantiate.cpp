/*
 * Makes copies of prefabs and live objects by handing a JSON document to ObjectFactory::Build. A
 * prefab already holds its document. A live object is first written to one with
 * ObjectFactory::Save, and the externals list filled there must go to Build along with it, because
 * the document refers to outside objects by their index in that list.
 */
#include "platform/data/Instantiate.h"

#include "platform/app/Engine.h"
#include "platform/data/ObjectFactory.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Falls back to a new scene, so a copy without a parent has somewhere to go even when no scene is
// active.
Scene& TargetScene() {
  SceneManager& sm = Engine::Current().scenes();
  if (Scene* s = sm.GetActiveScene()) return *s;
  return sm.CreateScene("Untitled");
}

GameObject* Build(const nlohmann::json& doc, const std::string& file, Transform* parent,
                  std::optional<Vector3> position, std::optional<Quaternion> rotation,
                  const std::vector<Object*>* externals, bool flat = false) {
  BuildOptions o;
  o.flat = flat;
  // TargetScene may create a scene as a side effect, so it is called only when there is no parent.
  o.scene = parent ? nullptr : &TargetScene();
  o.parent = parent;
  o.copyNames = true;
  o.rootPosition = position;
  o.rootRotation = rotation;
  o.externals = externals;
  o.singleRoot = true;
  // front() relies on singleRoot: Build throws unless the document has exactly one root, so the
  // list is not empty here.
  return ObjectFactory::Build(doc, file, o).front();
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  return Build(prefab.document(), prefab.path(), parent, std::nullopt, std::nullopt, nullptr,
               prefab.flat());
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Build(prefab.document(), prefab.path(), parent, position, rotation, nullptr,
               prefab.flat());
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  std::vector<Object*> externals;
  const nlohmann::json doc = ObjectFactory::Save(original, externals);
  // This text takes the place of a file path in the message of any LoadError.
  return Build(doc, "copy of '" + original.name() + "'", parent, std::nullopt, std::nullopt,
               &externals);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  std::vector<Object*> externals;
  const nlohmann::json doc = ObjectFactory::Save(original, externals);
  return Build(doc, "copy of '" + original.name() + "'", parent, position, rotation, &externals);
}

}  // namespace engine
