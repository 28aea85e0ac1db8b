// A scene as the build knows it: its path with folders and file extension.
#pragma once

#include "platform/data/FieldMacros.h"

#include <string>

namespace Veltrane::Utility {

struct SceneReference {
  std::string scenePath;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(SceneReference, scenePath));
  }
  const std::string& ScenePath() const { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  operator const std::string&() const { return scenePath; }  // NOLINT: reads as its path
};

}  // namespace Veltrane::Utility
