// Replaces every loaded scene with the one the stored level counter picks from a list of names.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <string>
#include <vector>

namespace Veltrane::Utility {

class SceneLoader : public engine::Behaviour {
 public:
  std::vector<std::string> sceneNames;  // in the order of the level counter

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SceneLoader, sceneNames));
  }

  void Awake() override;
  // The name at ("Level" mod count), or the first when no counter is stored.
  std::string ChosenScene() const;
};

}  // namespace Veltrane::Utility
