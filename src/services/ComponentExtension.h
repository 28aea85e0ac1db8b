// Components below an object: the T components of its active subtree without the first one found.
#pragma once

#include "platform/object/GameObject.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrane::Extensions {

class ComponentExtension {
 public:
  // Throws std::invalid_argument when the subtree holds no T at all.
  template <class T>
  static std::vector<T*> GetComponentsInChildrensWithoutParent(const engine::Component& component) {
    std::vector<T*> all = component.gameObject().GetComponentsInChildren<T>(false);
    if (all.empty())
      throw std::invalid_argument(
          "GetComponentsInChildrensWithoutParent: no such component below '" + component.name() +
          "'");
    return std::vector<T*>(all.begin() + 1, all.end());
  }
};

}  // namespace Veltrane::Extensions
