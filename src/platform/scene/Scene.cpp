/*
 * Copies the living roots into a fresh vector, which can be shorter than rootCount() says.
 */
#include "platform/scene/Scene.h"

#include "platform/object/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

}  // namespace engine
